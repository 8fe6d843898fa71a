// The "Stats" dialog: the map's figures, computed anew at each showing, and
// two small bar charts of its balance: stars per type and the spread of the
// nearest-neighbour distances.
#pragma once

#include "tools/Stats.h"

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

    // Before each showing: the figures of the map as it is now.
    void FormShow();
    void computeStats();
    const MapStats& stats() const { return stats_; }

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

private:
    Document& document_;
    WindowHost& host_;
    MapStats stats_;
    std::optional<int> reachRange_;
};

} // namespace starloom
