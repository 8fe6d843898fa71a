// The options dialog: the paths of the game, Map2Ps and GhostView, and whether
// Starloom opens *.map files.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace starloom {

class Dialogs;
class FileAssociation;
class SettingsStore;
struct TPath;

class TregDlg : public QDialog {
    Q_OBJECT
public:
    TregDlg(Dialogs& dialogs, SettingsStore& store, FileAssociation& association, TPath& paths,
            QWidget* parent = nullptr);

    // Fills the fields from the settings store, the check box from the
    // desktop's association.
    void FormShow();
    // Stores the paths and the association; the dialog closes once all is written.
    void bbOKClick();
    void sbVGAPPathClick();
    void sbMap2PsPathClick();
    void sbGVPathClick();

    static std::string dirOf(const std::string& path);

    QLineEdit* inVGAPPath;
    QToolButton* sbVGAPPath;
    QLineEdit* inMap2PsPath;
    QToolButton* sbMap2PsPath;
    QLineEdit* inGVPath;
    QToolButton* sbGVPath;
    QCheckBox* cbStandard;
    QLabel* lAssociation; // why the box is off, where it is

    QComboBox* cbLanguage; // "", "en" or "de"
    QLabel* lNote;
    QPushButton* bbCancel;
    QPushButton* bbOK;

private:
    bool writePaths();
    bool writeAssociation();
    bool writeLanguage();

    Dialogs& dialogs_;
    SettingsStore& store_;
    FileAssociation& association_;
    TPath& paths_;
};

} // namespace starloom
