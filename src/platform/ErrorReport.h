// The general error report: what an event handler throws is shown in a
// message box, and the program goes on.
#pragma once

#include <QApplication>

#include <thread>

namespace starloom {

class Dialogs;

class ErrorReport {
public:
    static void install(Dialogs* dialogs);
    static void report(const QString& text);
};

// Reads the font configuration on a thread of its own while the application
// connects to the display: the window's first text would wait for it else.
class FontConfigWarmUp {
protected:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    // Before the first font is used.
    void joinFontWarmUp();

private:
    std::thread thread_;
};

// The application object: catches what escapes an event handler.
class StarloomApplication : private FontConfigWarmUp, public QApplication {
public:
    StarloomApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace starloom
