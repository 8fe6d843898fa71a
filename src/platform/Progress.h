// Signs of life for long work: a progress dialog with Cancel in the editor, a
// line on stderr in the batch modes while stderr is a terminal. Both are
// told the share of the work done and its step, and say whether to go on.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace starloom {

struct ReadWatch;

// While it lives, the user's input reaches no window but the progress
// dialogs, and no window closes: long work that lets the event loop run (the
// windows repaint) can then not be met by a command.
class InputPause {
public:
    InputPause();
    ~InputPause();
    InputPause(const InputPause&) = delete;
    InputPause& operator=(const InputPause&) = delete;

    // Long work on the window's thread calls this now and then: while a
    // pause holds, the windows repaint; else nothing happens, as a command
    // might then run in the middle of the work.
    static void keepLive();

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

// Runs `work` on a thread of its own while the windows stay live under an
// InputPause. After half a second a dialog shows how far `watch` got (`what`,
// then `finishing` once every byte is read), whose Cancel asks the work to
// stop. False when it stopped so (Cancelled); what else `work` threw comes
// out here.
bool runWatched(QWidget* parent, const QString& what, const QString& finishing, ReadWatch& watch,
                const std::function<void()>& work);

class ProgressDialog {
public:
    // Shown once the work has taken half a second.
    ProgressDialog(QWidget* parent, const QString& what);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // The bar at `done` of the whole (0 to 1), or running where that cannot
    // be known (negative); `state` under the work's name. False once the
    // user pressed Cancel.
    bool operator()(double done, const QString& state);

    QProgressDialog* dialog;

private:
    QString what_;
    QElapsedTimer sinceEvents_;
};

class TerminalProgress {
public:
    explicit TerminalProgress(std::string what);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // "starloom: WHAT, 42% STATE", or the state alone where the share
    // cannot be known (negative).
    bool operator()(double done, const std::string& state);
    // The line "starloom: WHAT, STATE", such as "12,345 of 100,000 stars placed".
    bool show(const std::string& state);

private:
    std::string what_;
    bool terminal_;
    QElapsedTimer clock_;
    qint64 shownAt_ = -1;
    std::size_t width_ = 0;
};

} // namespace starloom
