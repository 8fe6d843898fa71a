/*
 * Finds out whether the desktop has a program for a file's type, and hands the file over through
 * QDesktopServices. The two steps are independent: canOpen() answers true where it has no means to
 * ask, and the result of open() then decides.
 */
#include "platform/FileViewer.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace starloom {

bool DesktopFileViewer::canOpen(const QString& file) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    static_cast<void>(file);
    return true;
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QStringList types{type.name()};
    // A program set for a parent type can open the file too, so the ancestors are asked about
    // after the type itself.
    types += type.allAncestors();
    // A text editor or a hex viewer is no viewer for PostScript.
    types.removeAll(QStringLiteral("text/plain"));
    types.removeAll(QStringLiteral("application/octet-stream"));
    for (const QString& name : types) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), name});
        // A quick tool: one that hangs counts as no answer.
        if (!query.waitForFinished(5000)) {
            query.kill();
            // Waits for the killed process to be gone before its QProcess is destroyed.
            query.waitForFinished();
            continue;
        }
        if (query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
#endif
}

bool DesktopFileViewer::open(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace starloom
