/*
 * Reports exceptions that escape event handlers, in an error box once install() has set a Dialogs
 * and on stderr otherwise. Where Fontconfig is built in, it is also initialised on a thread, which
 * starts before QApplication is constructed because FontConfigWarmUp is the first base.
 */
#include "platform/ErrorReport.h"

#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/ConsoleOutput.h"

#include <QCoreApplication>

#include <exception>

#ifdef STARLOOM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace starloom {

namespace {
// Not owned: it must outlive its use here, or be reset with install(nullptr).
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

FontConfigWarmUp::FontConfigWarmUp() {
#ifdef STARLOOM_FONTCONFIG
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() {
    joinFontWarmUp();
}

void FontConfigWarmUp::joinFontWarmUp() {
    // Called by the application's constructor and again by the destructor, which then finds
    // nothing to join.
    if (thread_.joinable())
        thread_.join();
}

StarloomApplication::StarloomApplication(int& argc, char** argv) : QApplication(argc, argv) {
    joinFontWarmUp();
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
