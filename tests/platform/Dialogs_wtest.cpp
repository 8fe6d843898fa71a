#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

using namespace starloom;

// A long name without blanks gets break opportunities; the text itself and
// what already breaks stay as they are.
TEST(BreakableText, LongRunsGetBreakOpportunities) {
    const QString zwsp(QChar(0x200B));
    const QString x40(kLongestUnbroken, QLatin1Char('x'));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"short text", "short text"},
        {x40, x40},
        {x40 + "y", x40 + zwsp + "y"},
        {x40 + x40 + "z", x40 + zwsp + x40 + zwsp + "z"},
        {x40 + " " + x40, x40 + " " + x40},
        {"/" + x40 + "/" + x40 + ".map", "/" + x40 + "/" + x40 + zwsp + ".map"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(breakableText(c.text), c.shown) << c.text.toStdString();
        EXPECT_EQ(QString(breakableText(c.text)).remove(QChar(0x200B)), c.text);
    }
}

// The box with a file name of 240 letters keeps to the screen and shows its
// end: the label's lines are wrapped, not cut.
TEST(BreakableText, AMessageBoxWrapsALongFileName) {
    const QString name = QString(240, QLatin1Char('x')) + ".map";
    QMessageBox box(QMessageBox::Critical, "Starloom",
                    breakableText("\"" + name + "\" ends early: the magic text needs bytes 0 to 22"));
    box.show();
    QApplication::processEvents();
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_TRUE(label);
    EXPECT_LE(label->sizeHint().width(), label->width());
    EXPECT_LE(box.width(), QApplication::primaryScreen()->availableGeometry().width());
}
