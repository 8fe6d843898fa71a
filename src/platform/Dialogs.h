// Every question, message and file dialog goes through here, so that tests
// can script the answers.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace starloom {

struct FileDialogSpec {
    QString title;
    QString directory;
    QString fileName;
    QString defaultExtension; // without the dot
    QString filter;           // "description|mask|description|mask"
    // The name the last folder is remembered by, the same in every language;
    // the title when empty.
    QString memoryKey = {};

    // The title in the user's language from its English source in `context`.
    void setTitle(const char* context, const char* source);
};

// Confirmation and Warning ask Yes or No; WarningOkCancel asks OK or Cancel
// (true for OK).
enum class AskKind { Confirmation, Warning, WarningOkCancel };

enum class Answer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message box with OK.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // An error box with OK.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text,
                          AskKind kind = AskKind::Confirmation) = 0;
    // Yes, No and Cancel; Escape and the close box are Cancel.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogSpec& spec) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogSpec& spec) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int runModal(QDialog& dialog) = 0;
    // Whether printing has somewhere to go: Windows' print dialog ends at
    // once without a printer, Qt's own offers a PDF file.
    virtual bool hasPrinter() const = 0;
};

class SettingsStore;

// Where each file dialog, known by its title, last found its file; a dialog
// opens there again as long as its caller still proposes the folder it
// proposed then (a new map folder in the options wins).
class FolderMemory {
public:
    explicit FolderMemory(SettingsStore& store) : store_(store) {}
    QString startIn(const FileDialogSpec& spec) const;
    void chosen(const FileDialogSpec& spec, const QString& file);

private:
    SettingsStore& store_;
};

class QtDialogs : public Dialogs {
public:
    // From then on the file dialogs open where they were last used.
    void rememberFolders(SettingsStore& store) { folders_.emplace(store); }
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text, AskKind kind) override;
    Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogSpec& spec) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    int runModal(QDialog& dialog) override;
    bool hasPrinter() const override;

private:
    std::optional<FolderMemory> folders_;
    std::optional<QString> runFileDialog(QWidget* parent, const FileDialogSpec& spec, bool save);
};

// Answers from queues filled by a test, and a log of what was shown. An
// unscripted question answers No, an unscripted file dialog is cancelled and
// an unscripted modal dialog is rejected; each is logged.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "message", "error", "question", "warning", "open", "save", "modal"
        QString text; // message text, or the file dialog's title, or the dialog's title
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;
    // For Yes/No/Cancel questions; when empty, `answers` gives Yes or No.
    std::deque<Answer> choices;
    std::deque<QString> files; // a null QString cancels the dialog
    std::deque<std::function<int(QDialog&)>> modals;
    std::vector<FileDialogSpec> fileSpecs;
    bool printers = true;

    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text, AskKind kind) override;
    Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogSpec& spec) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogSpec& spec) override;
    int runModal(QDialog& dialog) override;
    bool hasPrinter() const override { return printers; }

    QStringList kinds() const;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

private:
    std::optional<QString> nextFile(const FileDialogSpec& spec);
};

// "desc|mask|desc|mask" to Qt's "desc (mask);;desc (mask)".
QString qtFilter(const QString& filter);

// The text with a break opportunity (a zero-width space) in every run of
// more than kLongestUnbroken characters without one, so that a message box
// wraps a long file name instead of cutting it at its right edge.
inline constexpr int kLongestUnbroken = 40;
QString breakableText(const QString& text);

} // namespace starloom
