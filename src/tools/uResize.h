// The "resize map" dialog: a factor per axis on two track bars, optionally
// kept equal, the sizes they give, and the scaling on OK.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace starloom {

class Dialogs;
class Treplace;
class WindowHost;
struct Document;

class TResize : public QDialog {
    Q_OBJECT
public:
    // The stars that land on others wait in the replacement window.
    TResize(Document& document, WindowHost& host, Dialogs& dialogs, Treplace& replace);

    // Before each showing: both factors back to 100 %.
    void FormShow();
    void tbFactorXChange();
    void tbFactorYChange();
    void cbKeepPropClick();
    // Scales the map and closes with OK, or says why it cannot and stays.
    void bbOKClick();

    double factorX = 1.0;
    double factorY = 1.0;

    QLabel* lSizeX;
    QLabel* lSizeY;
    QLabel* lFactorX;
    QLabel* lFactorY;
    QLabel* lNewSizeX;
    QLabel* lNewSizeY;
    QSlider* tbFactorX;
    QSlider* tbFactorY;
    QCheckBox* cbKeepProp;
    QPushButton* bbOK;
    QPushButton* BitBtn2;

private:
    // One bar moved: its factor and labels, then the other bar follows while
    // "keep proportion" is checked. Setting the other bar to the same position
    // runs this for it, which finds both equal and moves nothing back.
    void factorChanged(bool isX);

    Document& document_;
    Dialogs& dialogs_;
    Treplace& replace_;
};

} // namespace starloom
