/*
 * Two callbacks that report a growing byte count, one in a dialog and one on a single terminal
 * line. Neither has a thread of its own, so the work has to call in regularly for the display to
 * move and for Cancel to be noticed. Only the dialog can ask for a stop.
 */
#include "platform/Progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <cstdio>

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

// Counts 1024 * 1024 bytes as one megabyte: 1572864 gives "1.5 MB".
QString megabytes(std::int64_t bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) +
           QStringLiteral(" MB");
}

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent, const QString& what) : what_(what) {
    dialog = new QProgressDialog(what, QCoreApplication::translate("ProgressDialog", "Cancel"), 0,
                                 0, parent);
    dialog->setObjectName(QStringLiteral("pdWork"));
    dialog->setWindowTitle(QStringLiteral("Starloom"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(static_cast<int>(kQuietMs));
    // The dialog neither closes nor resets by itself; it lives until the destructor deletes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
}

ProgressDialog::~ProgressDialog() {
    delete dialog;
}

bool ProgressDialog::operator()(std::int64_t written) {
    dialog->setLabelText(what_ + QStringLiteral("\n") + megabytes(written));
    // The dialog paints and its Cancel is taken between the encoder's writes.
    QCoreApplication::processEvents();
    return !dialog->wasCanceled();
}

TerminalProgress::TerminalProgress(std::string what)
    : what_(std::move(what)), terminal_(STARLOOM_ISATTY(STARLOOM_FILENO(stderr)) != 0) {
    clock_.start();
}

// Wipes the line with as many blanks as its widest text and returns to its start, so that later
// output begins on a clean line. Nothing is written if no line was ever shown.
TerminalProgress::~TerminalProgress() {
    if (shownAt_ >= 0)
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
}

bool TerminalProgress::operator()(std::int64_t written) {
    const qint64 now = clock_.elapsed();
    // The first line waits for the quiet time, later ones for the interval. Calls at 450, 520, 600
    // and 730 ms write at 520 and 730.
    if (!terminal_ || now < kQuietMs || (shownAt_ >= 0 && now - shownAt_ < kEveryMs))
        return true;
    shownAt_ = now;
    const std::string line =
        "starloom: " + what_ + ", " + megabytes(written).toStdString() + " written";
    // Keeps the widest length so far; a shorter text is padded to it and covers the remains of the
    // longer one.
    width_ = std::max(width_, line.size());
    std::fprintf(stderr, "\r%-*s", static_cast<int>(width_), line.c_str());
    std::fflush(stderr);
    return true;
}

} // namespace starloom
