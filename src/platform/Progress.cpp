/*
 * Keeps the windows alive and shows progress while long work runs, on a worker thread or on the
 * caller's own. In the threaded case the work and the dialog share a watch: a timer reads its
 * counts into the bar, and Cancel sets its stop flag. The work must notice that flag itself and
 * throw Cancelled. The two callable reporters are instead told the progress by the work, and
 * throttle themselves so that frequent calls stay cheap.
 */
#include "platform/Progress.h"

#include "util/ConsoleOutput.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

#ifdef _WIN32
#include <io.h>
#define STARLOOM_ISATTY(fd) _isatty(fd)
#define STARLOOM_FILENO(f) _fileno(f)
#else
#include <unistd.h>
#define STARLOOM_ISATTY(fd) isatty(fd)
#define STARLOOM_FILENO(f) fileno(f)
#endif

namespace starloom {

namespace {

constexpr qint64 kQuietMs = 500;  // work shorter than this shows nothing
constexpr qint64 kEveryMs = 200;  // the line is rewritten at most this often
constexpr qint64 kEventsMs = 30;  // the dialog's events are taken this often

// Truncates, so 0.999 gives 99 and 100 appears only when the work is done; 1.7 gives 100 and a
// negative share 0.
int percentOf(double done) {
    return static_cast<int>(std::clamp(done, 0.0, 1.0) * 100.0);
}

} // namespace

class InputPause::Filter : public QObject {
public:
    // Installed on the application, so it sees an event before its target does. True swallows the
    // event, false lets it go on; types not listed, such as paints and timers, pass and the
    // windows keep repainting.
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // A window's events reach its widgets through here again: the
        // progress dialogs take their Cancel.
        if (target->isWindowType())
            return false;
        // The Cancel button is a descendant of the dialog, so the whole parent chain is searched.
        for (const QObject* o = target; o; o = o->parent())
            if (qobject_cast<const QProgressDialog*>(o))
                return false;
        // Swallowing alone would leave the event accepted, and the window would count as closed.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }
};

namespace {
// A count and not a flag, so that an inner pause that ends does not switch off keepLive for an
// outer one.
int pauses = 0;
}

InputPause::InputPause() : filter_(std::make_unique<Filter>()) {
    QCoreApplication::instance()->installEventFilter(filter_.get());
    ++pauses;
}

InputPause::~InputPause() {
    --pauses;
    QCoreApplication::instance()->removeEventFilter(filter_.get());
}

void InputPause::keepLive() {
    if (pauses > 0)
        QCoreApplication::processEvents();
}

bool runWatched(QWidget* parent, const QString& what, const QString& finishing, ReadWatch& watch,
                const std::function<void()>& work) {
    // Declared first and so destroyed last: input stays blocked until the dialog is gone.
    const InputPause pause;
    QEventLoop loop;
    std::exception_ptr failure;
    // Lets the wait below be skipped when the work ends before the loop starts.
    std::atomic<bool> finished{false};
    // The thread uses this function's locals by reference, so it must be joined before they go out
    // of scope.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception that left the thread's function would end the program; it is carried
            // over to the calling thread instead.
            failure = std::current_exception();
        }
        finished = true;
        // Queued, because the loop belongs to the calling thread. If the work ends between the
        // check of `finished` and exec(), the waiting call is delivered inside exec() and still
        // ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QProgressDialog dialog(what, QCoreApplication::translate("ProgressDialog", "Cancel"), 0, 1000,
                           parent);
    dialog.setObjectName(QStringLiteral("pdWork"));
    dialog.setWindowTitle(QStringLiteral("Starloom"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Without these two the dialog would close or reset itself on reaching 1000, though the work
    // may still be running.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(static_cast<int>(kQuietMs));
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        // Only a request: the loop goes on until the work returns or throws.
        watch.stop = true;
        dialog.setLabelText(QCoreApplication::translate("ProgressDialog", "Stopping .."));
    });
    QTimer tick;
    tick.setInterval(50);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        const std::uint64_t total = watch.total;
        // A count beyond the total is capped, so the bar never passes its end.
        const std::uint64_t done = std::min<std::uint64_t>(watch.done, total);
        // The second label comes from half of the total on. Comparing with `what` makes the change
        // happen once and keeps it from replacing the stopping text.
        if (total > 0 && done >= total / 2 && !watch.stop && dialog.labelText() == what) {
            dialog.setLabelText(finishing);
        }
        // Cancel hides a QProgressDialog, so this also brings it back to show that the work is
        // stopping.
        if (clock.elapsed() >= kQuietMs && !dialog.isVisible())
            dialog.show();
        // In thousandths: 1000 of 4000 gives 250. A total still unknown (0) stays at the start
        // instead of dividing by zero.
        dialog.setValue(total == 0 ? 0 : static_cast<int>(1000 * static_cast<double>(done) /
                                                          static_cast<double>(total)));
    });
    tick.start();
    if (!finished)
        loop.exec();
    // After the join `failure` can be read without a lock, as its only writer has ended.
    worker.join();
    if (failure) {
        // Only Cancelled becomes false. Work that completes although Cancel was pressed still
        // gives true.
        try {
            std::rethrow_exception(failure);
        } catch (const Cancelled&) {
            return false;
        }
    }
    return true;
}

ProgressDialog::ProgressDialog(QWidget* parent, const QString& what) : what_(what) {
    dialog = new QProgressDialog(what, QCoreApplication::translate("ProgressDialog", "Cancel"), 0,
                                 100, parent);
    dialog->setObjectName(QStringLiteral("pdWork"));
    dialog->setWindowTitle(QStringLiteral("Starloom"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(static_cast<int>(kQuietMs));
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
}

ProgressDialog::~ProgressDialog() {
    delete dialog;
}

// Takes the short way out while the last turn of events is under 30 ms old, but still reports a
// Cancel already taken. Otherwise it updates label and bar, then lets events run so that a new
// Cancel is seen in the same call.
bool ProgressDialog::operator()(double done, const QString& state) {
    // The dialog paints and its Cancel is taken between the steps of the
    // work, not at every one; a bar that turns to running or back shows at
    // once, as the work after it (a printer's page) may tell nothing more.
    const int most = done < 0 ? 0 : 100; // 0: running, its end unknown
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsMs &&
        dialog->maximum() == most)
        return !dialog->wasCanceled();
    sinceEvents_.start();
    const QString label = what_ + QStringLiteral("\n") + state;
    if (dialog->labelText() != label)
        dialog->setLabelText(label);
    // Set only when they change: a value at the bar's start starts the
    // dialog's wait before it shows over again.
    if (dialog->maximum() != most)
        dialog->setRange(0, most);
    // A negative share leaves the value alone; the range 0 to 0 set above already makes the bar
    // run.
    if (done >= 0 && dialog->value() != percentOf(done))
        dialog->setValue(percentOf(done));
    QCoreApplication::processEvents();
    return !dialog->wasCanceled();
}

TerminalProgress::TerminalProgress(std::string what)
    : what_(std::move(what)), terminal_(STARLOOM_ISATTY(STARLOOM_FILENO(stderr)) != 0) {
    clock_.start();
}

TerminalProgress::~TerminalProgress() {
    // Blanks the line with as many spaces as the widest one had, and only if one was written, so
    // quick work leaves no trace.
    if (shownAt_ >= 0)
        writeOutput(stderr, "\r" + std::string(width_, ' ') + "\r");
}

bool TerminalProgress::operator()(double done, const std::string& state) {
    return show(done < 0 ? state : std::to_string(percentOf(done)) + "% " + state);
}

// The first line waits for 500 ms, later ones for 200 ms since the last: after one at 500, a call
// at 600 is dropped and one at 700 shown. Always true, as nothing here can cancel.
bool TerminalProgress::show(const std::string& state) {
    const qint64 now = clock_.elapsed();
    if (!terminal_ || now < kQuietMs || (shownAt_ >= 0 && now - shownAt_ < kEveryMs))
        return true;
    shownAt_ = now;
    const std::string line = "starloom: " + what_ + ", " + state;
    // The width only grows. A line of 40 after one of 45 gets five spaces, which cover the rest of
    // the old one.
    width_ = std::max(width_, line.size());
    // Through the console's own text, as every other line: the file's name
    // may hold any letter.
    writeOutput(stderr, "\r" + line + std::string(width_ - line.size(), ' '));
    return true;
}

} // namespace starloom
