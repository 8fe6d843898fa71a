// The stamp palette ("Stamp"): picks a stamp of the stamp folder, previews
// it, and while "add" is down a click on the chart places it.
#pragma once

#include "stamps/Stamp.h"
#include "stamps/StampPlacementTool.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace starloom {

class Dialogs;
class TeditStamp;
class WindowHost;
struct Document;
struct TPath;

class Tstamp : public QWidget {
    Q_OBJECT
public:
    // "edit" opens the stamp in the editor, and the list follows its saves.
    Tstamp(Document& document, WindowHost& host, Dialogs& dialogs, const TPath& paths,
           TeditStamp& editor);
    ~Tstamp() override;

    // Every showing: the folder's stamps, the first of them loaded.
    void FormShow();
    // The combo box's items from the stamp folder; a missing folder keeps them.
    void getStamps();
    // After the editor saved a stamp: the list again. The loaded stamp stays,
    // unless there was none, and then the saved stamp is loaded.
    void stampSaved(const QString& savedName);
    // Reads the stamp named in the combo box, all or nothing: on a failure the
    // error is shown and the loaded stamp, its labels and the combo box's
    // text stay as they were. False then.
    bool loadStamp();
    // A stamp was read: "add" and "edit" work only then.
    bool hasStamp() const;
    void cbStampsChange();
    void bbAddClick();
    void bbEditClick();

    bool addDown() const;
    bool stayDown() const;
    void releaseAdd();
    // A click on the chart at the ly point: one step of the history, also
    // when every position was taken; the status bar tells what was left out.
    void addStampToStars(std::int32_t x, std::int32_t y);

    // The stamp that "add" places and the chart previews.
    Stamp loadedStamp;

    QComboBox* cbStamps;
    QToolButton* bbAdd;
    QCheckBox* cbStayDown;
    QPushButton* bbEdit;
    QLabel* Label3;
    QLabel* cNumStars;
    QLabel* Label1;
    QLabel* cSize;
    QWidget* map;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLoaded();
    // The placement tool is on the chart exactly while "add" is down with a
    // stamp loaded; the preview follows the loaded stamp.
    void repaintChart();

    Document& document_;
    WindowHost& host_;
    Dialogs& dialogs_;
    const TPath& paths_;
    TeditStamp& editor_;
    StampPlacementTool tool_{*this};
    QString loadedName_;
    bool loading_ = false;
};

} // namespace starloom
