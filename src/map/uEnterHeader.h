// The header dialog that a save shows first; Cancel, Escape or the close box
// end the save with the header as it was.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace starloom {

class StarMap;

class TenterHeader : public QDialog {
    Q_OBJECT
public:
    TenterHeader(StarMap& map, QWidget* parent);

    // Fills the field with the header, trimmed; run before each showing.
    void FormShow();
    void Button1Click();

    QLineEdit* inHeader;
    QPushButton* Button1;
    QPushButton* bbCancel;

private:
    StarMap& map_;
};

} // namespace starloom
