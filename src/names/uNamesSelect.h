// The "select names" dialog: picks some of the new names that a scan of the
// names dialog found.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace starloom {

class TNames;

class TnamesSelect : public QDialog {
    Q_OBJECT
public:
    explicit TnamesSelect(TNames& names);

    // Run before each showing: the offered names, none ticked.
    void FormShow();
    void bbOKClick();
    void bbCancelClick();
    // Ticks every name, or unticks them all when all are ticked.
    void BitBtn1Click();

    QListWidget* cbSel;
    QPushButton* bbOK;
    QPushButton* bbCancel;
    QPushButton* BitBtn1;

private:
    TNames& names_;
};

} // namespace starloom
