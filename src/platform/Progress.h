// Signs of life for long work: a progress dialog with Cancel in the editor, a
// line on stderr in the batch modes while stderr is a terminal. Both are
// called with the bytes written so far and say whether to go on.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <string>

class QProgressDialog;
class QWidget;

namespace starloom {

class ProgressDialog {
public:
    // Shown once the work has taken half a second.
    ProgressDialog(QWidget* parent, const QString& what);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    // False once the user pressed Cancel.
    bool operator()(std::int64_t written);

    QProgressDialog* dialog;

private:
    QString what_;
};

class TerminalProgress {
public:
    explicit TerminalProgress(std::string what);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool operator()(std::int64_t written);

private:
    std::string what_;
    bool terminal_;
    QElapsedTimer clock_;
    qint64 shownAt_ = -1;
    std::size_t width_ = 0;
};

} // namespace starloom
