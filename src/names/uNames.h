// The names dialog: edits the name pool, gathers new names from a map file, a
// text file or typing, and exports the pool as text.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QToolButton;

namespace starloom {

class NamePool;
class Dialogs;
class TnamesSelect;
class TopenMapProgress;
class WindowHost;
struct Document;
struct TPath;

// A pool name as the lists show it: without the blanks that pad it to 40.
QString shownName(const std::string& name);

class TNames : public QDialog {
    Q_OBJECT
public:
    // Taking the free names also moves the bar of "opening map ..".
    TNames(Document& document, WindowHost& host, Dialogs& dialogs, const TPath& paths,
           TopenMapProgress& openMapProgress);
    // The chooser of names from maps and text files, made after this dialog
    // when it is first needed.
    void setNamesSelect(std::function<TnamesSelect&()> dialog) { namesSelect_ = std::move(dialog); }

    // The pool's file; the pool is replaced by it, or written to it. Failures
    // are shown to the user; false then.
    bool loadNames();
    bool saveNames();
    // Rebuilds the free names, moving this dialog's bar and the one of
    // "opening map ..".
    void initFreeNames(bool ignoreStars);

    // Run before each showing: the map list, the pool from its file, the scans.
    void FormShow();
    // Kind 0 scans the map and the text file, 1 the map, 2 the text file, any
    // other kind neither; then the counts.
    void upd(int kind);
    void scanMap();
    void showMapScan();
    void scanTxt();
    // Adds a name to the pool, active as "new names are active" says. The
    // tick list follows with fillNames().
    void addNewName(const std::string& name);
    // Adds a batch in one pass, then refills the tick list and rescans; a
    // large batch shows its progress meanwhile.
    void addNewNames(const std::vector<std::string>& names);
    void fillNames();
    // From this many names on, addNewNames shows pdAddNames.
    static constexpr std::size_t kNamesWithProgress = 100000;

    void bbMapGetAllClick();
    void bbTxtGetAllClick();
    void bbMapSelectClick();
    void bbTxtSelectClick();
    void inSingleNameChange();
    void bbSingleNameClick();
    void SpeedButton1Click();
    void bbSelAllClick();
    void bbselNoneClick();
    void exportClick();
    void bbOKClick();
    void bbCancelClick();

    // Escape and the window manager's close run "Cancel".
    void reject() override;

    std::vector<std::string> mapNewNames;
    std::vector<std::string> txtNewNames;
    // 1: the selection dialog offers mapNewNames, 2: txtNewNames.
    int selectSource = 1;
    const std::vector<std::string>& selectedSource() const {
        return selectSource == 2 ? txtNewNames : mapNewNames;
    }

    QListWidget* cbNames;
    QCheckBox* cbNewActive;
    QComboBox* cbMaps;
    QPushButton* bbMapGetAll;
    QPushButton* bbMapSelect;
    QLabel* l1;
    QLineEdit* inTxtPath;
    QToolButton* SpeedButton1;
    QPushButton* bbTxtGetAll;
    QPushButton* bbTxtSelect;
    QLabel* l2;
    QLineEdit* inSingleName;
    QPushButton* bbSingleName;
    QLabel* lTotal;
    QLabel* lSel;
    QPushButton* bbSelAll;
    QPushButton* bbselNone;
    QPushButton* exportButton; // object name "export"
    QPushButton* bbOK;
    QPushButton* bbCancel;
    QGroupBox* info;
    QProgressBar* ProgressBar1;
    QProgressDialog* pdAddNames;

    // programDir + "names.sl".
    std::string namesFile() const;
    // A failure of the names file, told over this dialog.
    void reportError(const std::exception& error);

private:
    void cbNamesItemChanged(QListWidgetItem* item);
    void addAll(std::vector<std::string>& found);
    void select(int source);

    Document& document_;
    Dialogs& dialogs_;
    const TPath& paths_;
    TopenMapProgress& openMapProgress_;
    std::function<TnamesSelect&()> namesSelect_;
    NamePool& pool_;
};

} // namespace starloom
