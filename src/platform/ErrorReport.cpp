#include "platform/ErrorReport.h"

#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/ConsoleOutput.h"

#include <QCoreApplication>

#include <exception>

namespace starloom {

namespace {
Dialogs* reportDialogs = nullptr;
}

void ErrorReport::install(Dialogs* dialogs) {
    reportDialogs = dialogs;
}

void ErrorReport::report(const QString& text) {
    if (reportDialogs)
        reportDialogs->error(nullptr, text);
    else
        writeOutput(stderr, text.toStdString() + "\n");
}

bool StarloomApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ErrorReport::report(errorText(e));
    } catch (...) {
        ErrorReport::report(
            QCoreApplication::translate("ErrorReport", "An unknown error occurred."));
    }
    return false;
}

} // namespace starloom
