#include "platform/Progress.h"

#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

using namespace starloom;

namespace {

// A printer's page is written in one call that tells nothing: the step
// before it, with the bar running, shows however soon it follows the last.
TEST(ProgressDialog, ABarTurningToRunningShowsItsStepAtOnce) {
    QWidget parent;
    ProgressDialog progress(&parent, QStringLiteral("Printing map"));
    EXPECT_TRUE(progress(0.19, QStringLiteral("drawing the chart")));
    EXPECT_TRUE(progress(-1.0, QStringLiteral("handing the page to the printer")));
    EXPECT_EQ(progress.dialog->labelText().toStdString(),
              "Printing map\nhanding the page to the printer");
    EXPECT_EQ(progress.dialog->maximum(), 0);
    // And back to a share.
    EXPECT_TRUE(progress(0.5, QStringLiteral("drawing the chart")));
    EXPECT_EQ(progress.dialog->maximum(), 100);
    EXPECT_EQ(progress.dialog->value(), 50);
}

} // namespace
