// The stamp editor ("editStamp"): builds or changes a stamp by clicking on its
// chart, sets its size and name, and saves it into the stamp folder with OK.
#pragma once

#include "stamps/Stamp.h"
#include "stamps/StampBox.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace starloom {

class Dialogs;
class TNewDialog;
class WindowHost;
struct Document;
struct TPath;

class TeditStamp : public QDialog {
    Q_OBJECT
public:
    // A new stamp takes its shape from the wizard's stamp page.
    TeditStamp(Document& document, WindowHost& host, Dialogs& dialogs, const TPath& paths,
               const TNewDialog& wizard);

    // The three ways in, each with no star picked. A new stamp from the New
    // wizard's stamp page.
    void newShow();
    // The named stamp of the folder. A file that cannot be read is reported
    // and the editor is not shown; the edited stamp stays as it was.
    void openStamp(const QString& name);
    // The map's selected stars.
    void stampFromSelection();

    StampBox box() const;
    // Any button on the chart at px (X, Y): add, move, or pick the nearest.
    void mapMouseDown(std::int32_t X, std::int32_t Y);
    void bbDelClick();
    // Enter in the size field: a whole number of at least 1 becomes the size;
    // anything else is refused and the size stays.
    void inSizeKeyDown();
    // Saves under the name and closes; a refused name, a failed save or a
    // No to replacing another stamp's file keeps the editor open with its
    // stars.
    void bbOKClick();

    Stamp editedStamp;
    std::int32_t pickedStampStar = -1;

    QLabel* Label1;
    QLineEdit* inName;
    QLabel* Label2;
    QLineEdit* inSize;
    QToolButton* bbAdd;
    QToolButton* bbMove;
    QCheckBox* cbStayDown;
    QPushButton* bbDel;
    QWidget* map;
    QPushButton* bbOK;
    QPushButton* bbCancel;

signals:
    // A stamp file was written under this name.
    void stampSaved(const QString& name);

private:
    // `name`: the stamp opened for editing; empty for a new one.
    void showEditor(Stamp stamp, const QString& name);

    Document& document_;
    // The one stamp file OK replaces without asking.
    QString openedName_;
    Dialogs& dialogs_;
    const TPath& paths_;
    const TNewDialog& wizard_;
};

} // namespace starloom
