// The "Stats" dialog: the map's figures, computed anew at each showing, and
// two small bar charts of its balance: stars per type and the spread of the
// nearest-neighbour distances.
#pragma once

#include "tools/Reach.h"
#include "tools/Stats.h"

#include "platform/WorkerThread.h"
#include "tools/BarChart.h"

#include <QDialog>

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace starloom {

class WindowHost;
struct Document;

class TStats : public QDialog {
    Q_OBJECT
public:
    TStats(Document& document, WindowHost& host);


    // Before each showing: the figures of the map as it is now; a big map's
    // on a thread of their own, the dialog saying so until they are in.
    void FormShow();
    void computeStats();
    const MapStats& stats() const { return stats_; }
    // Maps of this many stars or more are counted beside the window.
    static constexpr std::int32_t kThreadedStars = 100000;
    bool computing() const { return worker_.running(); }

    // "Counting the figures of 10,000,000 stars ..", shown while they are.
    QLabel* lBusy;

    QLabel* lNumStars;
    QLabel* lAST;
    QLabel* lMinX;
    QLabel* lMaxX;
    QLabel* lSizeX;
    QLabel* lMinY;
    QLabel* lMaxY;
    QLabel* lSizeY;
    QLabel* lGC;
    QLabel* lDistGC;
    QLabel* lWC;
    QLabel* lDistWC;
    QLabel* lDistP;
    // How far a ship of the range last chosen in "reach .." gets; shown once
    // a range was chosen.
    QGroupBox* reachGroup;
    QLabel* lReachRange;
    QLabel* lGroups;
    QLabel* lLargestGroup;
    QLabel* lIsolated;
    QLabel* lDeadEnds;
    void setReachRange(int range);
    BarChart* typeChart;
    BarChart* nearestChart;
    QPushButton* bbOK;

signals:
    // Figures arrived and are shown.
    void computed();

private:
    void showFigures(const MapStats& stats, const std::optional<Reach>& reach);
    void setFiguresEnabled(bool enabled);

    Document& document_;
    WindowHost& host_;
    MapStats stats_;
    std::optional<int> reachRange_;
    WorkerThread worker_;
    // Counts the showings and the changes of stars: figures of another are dropped.
    unsigned generation_ = 0;
};

} // namespace starloom
