/*
 * Runs one outside program to its end and turns what happened into a ProcessResult, which
 * processFailureText() can put into words. A wait text selects the modal window with its own event
 * loop; without one the call blocks, up to the time limit. On Unix the child leads its own process
 * group, which is what lets a cancel or time-out reach the programs it started.
 */
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QDir>

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace starloom {

namespace {

// The child made itself a group leader, so its process id is also the group's id, and the negative
// number addresses the whole group. The test for an id above 0 is vital: kill() with 0 would hit
// this program's own group.
void endWithItsChildren(QProcess& process) {
#ifdef Q_OS_UNIX
    if (process.processId() > 0)
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
#endif
    process.kill();
}

// Waits behind a modal window whose Cancel ends the program; true when cancelled.
bool waitWithWindow(QWidget* parent, QProcess& process, const QString& waitText) {
    // A range from 0 to 0 shows a busy bar, as the program's progress is unknown.
    QProgressDialog wait(waitText, QCoreApplication::translate("ProcessRunner", "Cancel"), 0, 0,
                         parent);
    wait.setObjectName(QStringLiteral("processWait"));
    wait.setWindowTitle(QStringLiteral("Starloom"));
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    wait.setAutoReset(false);
    wait.setAutoClose(false);
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Cancel only kills; the loop ends when the process then reports that it has finished.
    QObject::connect(&wait, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        endWithItsChildren(process);
    });
    // A program that has already ended will not send finished() again, so entering the loop would
    // wait forever.
    if (process.state() != QProcess::NotRunning) {
        wait.show();
        loop.exec();
    }
    process.waitForFinished(-1);
    wait.hide();
    return cancelled;
}

} // namespace

ProcessResult ProcessRunner::run(QWidget* parent, const ProcessRequest& request) {
    ProcessResult result;
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.environment.isEmpty()) {
        // setProcessEnvironment() replaces the whole environment, so the additions are laid over a
        // copy of the current one; otherwise the tool would lose PATH and the rest.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = request.environment.begin(); it != request.environment.end(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
    }
    // A tool that reads its input gets the end of file at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!request.readOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // A group of its own, so that Cancel also ends what it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    process.start();
    if (!process.waitForStarted(-1)) {
        result.reason = process.errorString();
        return result;
    }

    // The outcome still has its initial value, FailedToStart, from here on; only a cancel or a
    // time-out changes it before the check further down. A limit of -1 waits without end.
    if (!request.waitText.isEmpty()) {
        if (waitWithWindow(parent, process, request.waitText))
            result.outcome = ProcessResult::Outcome::Cancelled;
    } else if (!process.waitForFinished(request.timeoutMs)) {
        result.outcome = ProcessResult::Outcome::TimedOut;
        // Taken before the kill, which would replace the time-out message with that of a crash.
        result.reason = process.errorString();
        endWithItsChildren(process);
        process.waitForFinished(-1);
    }

    if (request.readOutput)
        result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    result.exitCode = process.exitCode();
    // Neither cancelled nor timed out: the program ended by itself, and the exit status tells a
    // crash from a normal end. A killed program also has CrashExit, so its outcome must not be
    // looked at here.
    if (result.outcome == ProcessResult::Outcome::FailedToStart) {
        if (process.exitStatus() == QProcess::CrashExit) {
            result.outcome = ProcessResult::Outcome::Crashed;
            result.reason = process.errorString();
        } else {
            result.outcome = ProcessResult::Outcome::Finished;
        }
    }
    return result;
}

// Empty only for a normal end with exit code 0. A code of 3 gives "... ended with exit code 3.",
// followed by a blank line and the error output, if there is any.
QString processFailureText(const QString& programPath, const ProcessResult& result) {
    const QString program = QDir::toNativeSeparators(programPath);
    QString text;
    switch (result.outcome) {
    case ProcessResult::Outcome::FailedToStart:
        // Both values go into one arg() call, so that a "%2" within the path is not taken for a
        // placeholder.
        text = QCoreApplication::translate("ProcessRunner", "%1 could not be started: %2")
                   .arg(program, result.reason);
        break;
    case ProcessResult::Outcome::Crashed:
        text = QCoreApplication::translate("ProcessRunner", "%1 crashed: %2")
                   .arg(program, result.reason);
        break;
    case ProcessResult::Outcome::Cancelled:
        text = QCoreApplication::translate("ProcessRunner", "%1 was cancelled.").arg(program);
        break;
    case ProcessResult::Outcome::TimedOut:
        text = QCoreApplication::translate("ProcessRunner", "%1 did not end in time: %2")
                   .arg(program, result.reason);
        break;
    case ProcessResult::Outcome::Finished:
        if (result.exitCode == 0)
            return {};
        text = QCoreApplication::translate("ProcessRunner", "%1 ended with exit code %2.")
                   .arg(program, QString::number(result.exitCode));
        break;
    }
    if (!result.standardError.isEmpty())
        text += QStringLiteral("\n\n") + result.standardError;
    return text;
}

} // namespace starloom
