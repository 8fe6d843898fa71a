// The replacement window: the stars that a resize put onto other stars wait
// here, hidden from the chart, until each gets a new position by a click on
// the chart or at random, or until "Clear all" leaves them where they are.
#pragma once

#include "map/MapEdit.h"
#include "stamps/Replacement.h"
#include "stamps/ReplacementTool.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace starloom {

class Dialogs;
class WindowHost;
struct Document;

class Treplace : public QWidget {
    Q_OBJECT
public:
    Treplace(Document& document, WindowHost& host, Dialogs& dialogs);
    ~Treplace() override;

    const Replacement& replacement() const { return replacement_; }
    void addToReplace(std::int32_t index) { replacement_.addToReplace(index); }
    bool isNotListed(std::int32_t index) const { return replacement_.isNotListed(index); }
    bool replaceMode() const { return replacement_.replaceMode(); }

    // Opens the window at the first entry; Undo and Redo wait until the list
    // is worked off.
    void showReplace();
    void showCurrent();
    // The chart's click at ly (x, y): false when the spot is taken.
    bool placeShown(std::int32_t x, std::int32_t y);

    void sbNextClick();
    void sbPrevClick();
    void bbRandomClick();
    void bbClearAllClick();

    QLabel* Label1;
    QLabel* lID;
    QLabel* Label3;
    QLabel* lStar;
    QLabel* Label2;
    QLabel* lName;
    QLabel* Label4;
    QLabel* lX;
    QLabel* Label5;
    QLabel* lY;
    QToolButton* sbNext;
    QToolButton* sbPrev;
    QPushButton* bbRandom;
    QPushButton* bbClearAll;

protected:
    void hideEvent(QHideEvent* event) override;
    // The user cannot close it; it closes itself when the list is done.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormHide();
    // After the list changed: the next entry, or the end.
    void afterChange();
    void finish();
    // Ends a waiting replacement as "Clear all" does when another change
    // could make an entry name the wrong star.
    void mapChanged(MapChanges changes);

    Document& document_;
    WindowHost& host_;
    Dialogs& dialogs_;
    Replacement replacement_;
    // On the chart from the opening until the list is done.
    ReplacementTool tool_{*this};
    bool placing_ = false;
};

} // namespace starloom
