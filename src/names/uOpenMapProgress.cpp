/*
 * Puts a small window with a bar from 0 to 1000 on the screen just before its thread gets busy.
 * showNow does the placing, showing and painting in one call.
 */
#include "names/uOpenMapProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace starloom {

TopenMapProgress::TopenMapProgress(QWidget* mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("openMapProgress"));
    setWindowTitle(tr("opening map .."));
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 1000);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(pbProgress);
    resize(317, 50);
}

// The move comes before the show, so that the window does not appear elsewhere first. repaint
// draws at once, where update would wait for the event loop.
void TopenMapProgress::showNow() {
    if (mainWindow_)
        move(mainWindow_->geometry().center() - rect().center());
    show();
    raise();
    // Lets the window system map the window before the rebuild holds the
    // thread; input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

} // namespace starloom
