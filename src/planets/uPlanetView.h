// The planet view: a small tool window that shows one star, edits its name,
// position and type, steps through the stars, deletes the current star, and
// picks a new position on the chart.
#pragma once

#include "map/StarMap.h"
#include "planets/PickPositionTool.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace starloom {

class Dialogs;
class WindowHost;
struct Document;

class TplanetView : public QWidget {
    Q_OBJECT
public:
    TplanetView(Document& document, WindowHost& host, Dialogs& dialogs);
    ~TplanetView() override;

    // Shows the star with this index, or "no planet selected" for -1 (or an
    // index outside the list); brings the window up.
    void showStar(std::int32_t index);
    void sbPickPosClick();

    std::int32_t viewedStar() const { return viewedStar_; }
    // The working copy; its x and y are the pending position.
    const TStars& editStar() const { return editStar_; }
    // A left press on the chart in pick mode, in ly.
    void pickPosition(std::int32_t x, std::int32_t y);
    void pickPositionUp();

    void bbUpdateClick();
    void bbUndoClick();
    void sbNextClick();
    void sbPrevClick();
    void bbCenterClick();
    void bbDelClick();
    void inXPosKeyDown();
    void inYPosKeyDown();

    QLineEdit* inPlanetName;
    QLineEdit* inXPos;
    QLineEdit* inYPos;
    QComboBox* cbStar;
    QPushButton* bbUpdate;
    QPushButton* bbUndo;
    QToolButton* sbNext;
    QPushButton* bbCenter;
    QToolButton* sbPrev;
    QToolButton* sbPickPos;
    QPushButton* bbDel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void fieldsChanged();
    void cbStarUserChange();
    void positionEntered(QLineEdit* field, bool isY);
    bool viewsStar() const;
    void repaintMap();

    Document& document_;
    WindowHost& host_;
    Dialogs& dialogs_;
    StarMap& map_;
    std::int32_t viewedStar_ = -1;
    TStars editStar_;
    bool filling_ = false;
    // On the chart while the pick button is down.
    PickPositionTool tool_{*this};
};

} // namespace starloom
