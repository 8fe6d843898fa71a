#include "platform/Icons.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace starloom;

// A standard icon looked up only when its button is first shown: the button
// keeps its size, and once shown it has the style's own icon.
TEST(Icons, StandardIconArrivesWhenShownWithoutChangingTheSize) {
    QWidget window;
    auto* button = new QToolButton(&window);
    auto* edit = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(edit);
    setStandardIconWhenShown(button, QStyle::SP_DirOpenIcon);
    int shownCalls = 0;
    onFirstShow(edit, [&] { ++shownCalls; });
    const QSize hintBefore = button->sizeHint();
    const QImage wanted = button->style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16).toImage();
    EXPECT_EQ(shownCalls, 0);

    window.show();
    QApplication::processEvents();
    EXPECT_EQ(button->sizeHint(), hintBefore);
    EXPECT_EQ(button->icon().pixmap(16).toImage(), wanted);
    window.hide();
    window.show();
    EXPECT_EQ(shownCalls, 1) << "only the first show";
}
