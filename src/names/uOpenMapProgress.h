// The small "opening map .." window that shows how far the free names have
// been rebuilt after a map was opened.
#pragma once

#include <QWidget>

class QProgressBar;

namespace starloom {

class TopenMapProgress : public QWidget {
    Q_OBJECT
public:
    explicit TopenMapProgress(QWidget* mainWindow);

    // Shows the window centred on the main window and paints it at once: the
    // rebuild that follows does not return to the event loop.
    void showNow();

    QProgressBar* pbProgress;

private:
    QWidget* mainWindow_;
};

} // namespace starloom
