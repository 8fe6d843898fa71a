// Starts an outside program with an argument list (never through a shell, so
// every argument arrives unchanged) and waits for its end while the windows
// keep repainting behind a small modal window with Cancel.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace starloom {

struct ProcessResult {
    enum class Outcome { Finished, FailedToStart, Crashed, Cancelled };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = 0;
    QString reason;        // why it could not start or crashed
    QString standardError; // what it wrote there

    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // `waitText` labels the waiting window; Cancel there ends the program.
    virtual ProcessResult run(QWidget* parent, const QString& program,
                              const QStringList& arguments, const QString& waitText);
};

// A line for a message box: what went wrong with `program`, with its error
// output; empty when it succeeded.
QString processFailureText(const QString& program, const ProcessResult& result);

} // namespace starloom
