/*
 * Puts up the program's message boxes and file dialogs with Qt, or, in the scripted variant,
 * answers the same calls from queues and logs them. Both file dialog calls of QtDialogs end in
 * runFileDialog, which asks FolderMemory where to start, runs the dialog, completes a typed name
 * when saving, and records the folder chosen. FolderMemory keeps its records in the settings store
 * and takes part only after rememberFolders was called. Box texts pass through breakableText, and
 * the boxes are placed over a window that is visible.
 */
#include "platform/Dialogs.h"

#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <memory>

namespace starloom {

namespace {
constexpr char kFolderKey[] = "Software\\Starloom\\folders";
}

// Takes the parts in pairs and drops a last description without a mask. A description that already
// holds its mask is not given it twice: "Maps|*.map|All (*)|*" becomes "Maps (*.map);;All (*)".
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& mask = parts[i + 1];
        entries << (description.contains(mask) ? description
                                               : description + QStringLiteral(" (") + mask + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

// `run` counts the characters since the last place where a line can break. The break goes in front
// of the 41st character, so a run of exactly 40 stays as it is and 100 letters get two breaks,
// after the 40th and the 80th. Each insertion uses up 40 characters, which is why the reserved
// size is enough.
QString breakableText(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kLongestUnbroken);
    int run = 0;
    for (const QChar c : text) {
        // Where the box breaks a line anyway: blanks, and after a separator.
        const bool breaks = c.isSpace() || c == QChar(0x200B);
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\');
        if (!breaks && !separator && run == kLongestUnbroken) {
            out += QChar(0x200B);
            run = 0;
        }
        out += c;
        // A separator is itself added to the text before the count starts again, so the break
        // falls after it and the next folder name has the full length to itself.
        run = breaks || separator ? 0 : run + 1;
    }
    return out;
}

namespace {

// A box whose parent is not on screen yet (a dialog filling itself before it
// shows) would open in the screen's corner: centre it on what is visible.
QWidget* visibleParent(QWidget* parent) {
    // The nearest visible widget wins, starting with the parent itself. Without a parent, or with
    // none of them visible, the active window is taken, which can be null; the box then has no
    // parent.
    for (QWidget* w = parent; w; w = w->parentWidget())
        if (w->isVisible())
            return w;
    return QApplication::activeWindow();
}

} // namespace

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Starloom"), breakableText(text),
                    QMessageBox::Ok, visibleParent(parent));
    box.exec();
}

void QtDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(visibleParent(parent), QStringLiteral("Starloom"), breakableText(text));
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text, AskKind kind) {
    if (kind == AskKind::WarningOkCancel) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Starloom"), breakableText(text),
                        QMessageBox::Ok | QMessageBox::Cancel, visibleParent(parent));
        // Closing the box by any way other than OK counts as a refusal.
        return box.exec() == QMessageBox::Ok;
    }
    QMessageBox box(kind == AskKind::Warning ? QMessageBox::Warning : QMessageBox::Question,
                    QStringLiteral("Starloom"), breakableText(text),
                    QMessageBox::Yes | QMessageBox::No, visibleParent(parent));
    return box.exec() == QMessageBox::Yes;
}

Answer QtDialogs::askYesNoCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Starloom"), breakableText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    visibleParent(parent));
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Whatever is neither Yes nor No is Cancel, so leaving the box never decides the question.
    default:
        return Answer::Cancel;
    }
}

namespace {

// The caller owns the dialog, even though it may have a parent. It must outlive its own closing,
// because the selected files and the filter are read after exec() returns; hence no delete on
// close.
QFileDialog* makeFileDialog(QWidget* parent, const FileDialogSpec& spec) {
    auto* dialog = new QFileDialog(parent, spec.title, spec.directory, qtFilter(spec.filter));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The extension is accepted as "map" and as "*.map"; both give the suffix "map".
    QString suffix = spec.defaultExtension;
    suffix.remove(QStringLiteral("*."));
    dialog->setDefaultSuffix(suffix);
    if (!spec.fileName.isEmpty())
        dialog->selectFile(spec.fileName);
    return dialog;
}

// A name typed without extension takes the chosen filter's extension.
QString withFilterSuffix(QFileDialog& dialog, QString path) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // The first "*." mask of the filter counts: from "Maps (*.map *.dat)" the text ".map *.dat)"
    // is cut at the blank, leaving ".map". A filter such as "All (*)" has no such mask, and the
    // path is returned unchanged.
    const QString filter = dialog.selectedNameFilter();
    const auto star = filter.indexOf(QStringLiteral("*."));
    if (star >= 0) {
        QString ext = filter.mid(star + 1);
        ext.truncate(ext.indexOf(QRegularExpression(QStringLiteral("[ ;)]"))));
        if (ext.size() > 1)
            path += ext;
    }
    return path;
}

} // namespace

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialogSpec& spec) {
    return runFileDialog(parent, spec, false);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogSpec& spec) {
    return runFileDialog(parent, spec, true);
}

std::optional<QString> QtDialogs::runFileDialog(QWidget* parent, const FileDialogSpec& asked,
                                                bool save) {
    // Only the copy gets the remembered folder. FolderMemory must be given `asked`, with the
    // folder the caller proposed: were the replaced folder stored as the proposal, the next
    // comparison in startIn would fail and the memory would be lost.
    FileDialogSpec spec = asked;
    if (folders_)
        spec.directory = folders_->startIn(asked);
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(parent, spec));
    if (save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // Qt would otherwise add the default extension itself, and withFilterSuffix would find a
        // suffix already there and ignore the filter the user chose.
        dialog->setDefaultSuffix(QString());
        // The caller asks its own overwrite question.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling leaves before chosen() is called, so the remembered folder stays.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    QString path = dialog->selectedFiles().first();
    if (save) {
        path = withFilterSuffix(*dialog, path);
        // The default extension is the last resort, when neither the user nor the filter gave one:
        // "galaxy" saved under "All (*)" with the default "map" becomes "galaxy.map".
        if (QFileInfo(path).suffix().isEmpty() && !spec.defaultExtension.isEmpty())
            path += QLatin1Char('.') + QString(spec.defaultExtension).remove(QStringLiteral("*."));
    }
    if (folders_)
        folders_->chosen(asked, path);
    // Qt's dialogs answer with "/"; the program and its messages go on with
    // the system's spelling (C:\Karten\galaxy.map on Windows).
    return QDir::toNativeSeparators(path);
}

void FileDialogSpec::setTitle(const char* context, const char* source) {
    title = QCoreApplication::translate(context, source);
    // The untranslated text is the key, so rewording the English title makes the dialog forget its
    // folder.
    memoryKey = QString::fromUtf8(source);
}

namespace {
QString memoryKeyOf(const FileDialogSpec& spec) {
    return spec.memoryKey.isEmpty() ? spec.title : spec.memoryKey;
}
} // namespace

// Both records must exist and the proposal must be the same text as last time. If the caller
// proposed C:\Maps and the user chose D:\Old\a.map, proposing C:\Maps again opens D:\Old, while
// proposing C:\New opens C:\New. A remembered folder that no longer exists gives way to the
// proposal.
QString FolderMemory::startIn(const FileDialogSpec& spec) const {
    const QString key = memoryKeyOf(spec);
    const auto proposed = store_.readString(kFolderKey, (key + "|proposed").toStdString());
    const auto last = store_.readString(kFolderKey, key.toStdString());
    if (!proposed || !last || QString::fromStdString(*proposed) != spec.directory)
        return spec.directory;
    const QString folder = QString::fromStdString(*last);
    return QFileInfo(folder).isDir() ? folder : spec.directory;
}

// The two values belong together: startIn ignores one without the other.
void FolderMemory::chosen(const FileDialogSpec& spec, const QString& file) {
    const QString key = memoryKeyOf(spec);
    store_.writeString(kFolderKey, (key + "|proposed").toStdString(), spec.directory.toStdString());
    store_.writeString(kFolderKey, key.toStdString(), QFileInfo(file).absolutePath().toStdString());
}

bool QtDialogs::hasPrinter() const {
#ifdef Q_OS_WIN
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    return true;
#endif
}

int QtDialogs::runModal(QDialog& dialog) {
    return dialog.exec();
}

void ScriptedDialogs::message(QWidget*, const QString& text) {
    shown.push_back({QStringLiteral("message"), text});
}

void ScriptedDialogs::error(QWidget*, const QString& text) {
    shown.push_back({QStringLiteral("error"), text});
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& text, AskKind kind) {
    // Logged before the queue is looked at, so an unscripted question shows up too. Both warning
    // kinds are logged as "warning".
    shown.push_back(
        {kind == AskKind::Confirmation ? QStringLiteral("question") : QStringLiteral("warning"),
         text});
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

Answer ScriptedDialogs::askYesNoCancel(QWidget* parent, const QString& text) {
    // askYesNo writes the log entry on this path, so the entry below must come after this check or
    // the question would be logged twice.
    if (choices.empty())
        return askYesNo(parent, text, AskKind::Confirmation) ? Answer::Yes : Answer::No;
    shown.push_back({QStringLiteral("question"), text});
    const Answer answer = choices.front();
    choices.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const FileDialogSpec& spec) {
    shown.push_back({QStringLiteral("open"), spec.title});
    return nextFile(spec);
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const FileDialogSpec& spec) {
    shown.push_back({QStringLiteral("save"), spec.title});
    return nextFile(spec);
}

std::optional<QString> ScriptedDialogs::nextFile(const FileDialogSpec& spec) {
    fileSpecs.push_back(spec);
    QString file;
    if (!files.empty()) {
        file = files.front();
        files.pop_front();
    }
    // A null string means cancel, whether it was queued or the queue was empty. An empty string
    // that is not null is handed back as a chosen file.
    if (file.isNull())
        return std::nullopt;
    return std::optional<QString>(std::in_place, file);
}

int ScriptedDialogs::runModal(QDialog& dialog) {
    shown.push_back({QStringLiteral("modal"), dialog.windowTitle()});
    if (modals.empty())
        return QDialog::Rejected;
    // The script is taken off the queue before it runs, so a dialog that it opens in turn through
    // runModal gets the next script.
    auto script = std::move(modals.front());
    modals.pop_front();
    return script(dialog);
}

QStringList ScriptedDialogs::kinds() const {
    QStringList list;
    for (const auto& s : shown)
        list << s.kind;
    return list;
}

} // namespace starloom
