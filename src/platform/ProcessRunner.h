// Starts an outside program with an argument list (never through a shell, so
// every argument arrives unchanged) and waits for its end: while the windows
// keep repainting behind a small modal window with Cancel, or, for a quick
// tool, without one and for a limited time.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace starloom {

struct ProcessRequest {
    QString program = {};
    QStringList arguments = {};
    QMap<QString, QString> environment = {}; // set over the program's own environment
    QString waitText = {};                   // labels the waiting window; none without it
    int timeoutMs = -1;                      // without a waiting window: the longest wait
    bool readOutput = false;                 // keep its standard output
};

struct ProcessResult {
    enum class Outcome { Finished, FailedToStart, Crashed, Cancelled, TimedOut };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = 0;
    QString reason;         // why it could not start, crashed or was given up
    QString standardError;  // what it wrote there
    QString standardOutput; // with `readOutput`

    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Cancel in the waiting window, or the end of the time, ends the program
    // and what it started.
    virtual ProcessResult run(QWidget* parent, const ProcessRequest& request);
};

// A line for a message box: what went wrong with `program`, with its error
// output; empty when it succeeded.
QString processFailureText(const QString& program, const ProcessResult& result);

} // namespace starloom
