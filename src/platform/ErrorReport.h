// The general error report: what an event handler throws is shown in a
// message box, and the program goes on.
#pragma once

#include <QApplication>

namespace starloom {

class Dialogs;

class ErrorReport {
public:
    static void install(Dialogs* dialogs);
    static void report(const QString& text);
};

// The application object: catches what escapes an event handler.
class StarloomApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace starloom
