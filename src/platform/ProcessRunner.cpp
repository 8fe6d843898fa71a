#include "platform/ProcessRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace starloom {

ProcessResult ProcessRunner::run(QWidget* parent, const QString& program,
                                 const QStringList& arguments, const QString& waitText) {
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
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

    QProgressDialog wait(waitText, QStringLiteral("Cancel"), 0, 0, parent);
    wait.setObjectName(QStringLiteral("processWait"));
    wait.setWindowTitle(QStringLiteral("Starloom"));
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    wait.setAutoReset(false);
    wait.setAutoClose(false);
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&wait, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
#ifdef Q_OS_UNIX
        if (process.processId() > 0)
            ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
#endif
        process.kill();
    });
    if (process.state() != QProcess::NotRunning) {
        wait.show();
        loop.exec();
    }
    process.waitForFinished(-1);
    wait.hide();

    result.standardError = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    result.exitCode = process.exitCode();
    if (cancelled) {
        result.outcome = ProcessResult::Outcome::Cancelled;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = ProcessResult::Outcome::Crashed;
        result.reason = process.errorString();
    } else {
        result.outcome = ProcessResult::Outcome::Finished;
    }
    return result;
}

QString processFailureText(const QString& program, const ProcessResult& result) {
    QString text;
    switch (result.outcome) {
    case ProcessResult::Outcome::FailedToStart:
        text = program + QStringLiteral(" could not be started: ") + result.reason;
        break;
    case ProcessResult::Outcome::Crashed:
        text = program + QStringLiteral(" crashed: ") + result.reason;
        break;
    case ProcessResult::Outcome::Cancelled:
        text = program + QStringLiteral(" was cancelled.");
        break;
    case ProcessResult::Outcome::Finished:
        if (result.exitCode == 0)
            return {};
        text = program + QStringLiteral(" ended with exit code ") +
               QString::number(result.exitCode) + QLatin1Char('.');
        break;
    }
    if (!result.standardError.isEmpty())
        text += QStringLiteral("\n\n") + result.standardError;
    return text;
}

} // namespace starloom
