// The "Stats" dialog: the map's figures, computed anew at each showing, and
// two small bar charts of its balance: stars per type and the spread of the
// nearest-neighbour distances.
#pragma once

#include "tools/Stats.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace starloom {

class WindowHost;
struct Document;

// Bars of counts, each with its colour and its tooltip; a label under the
// first and the last bar.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(const QString& name, QWidget* parent = nullptr);

    struct Bar {
        std::int32_t count = 0;
        QColor color;
        QString tip;
    };
    void setBars(std::vector<Bar> bars, const QString& firstLabel, const QString& lastLabel);
    const std::vector<Bar>& bars() const { return bars_; }
    // The bar under the point, or -1.
    int barAt(QPoint point) const;

    QSize sizeHint() const override { return {260, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect plotArea() const;
    QRect barRect(int i) const;

    std::vector<Bar> bars_;
    QString firstLabel_, lastLabel_;
};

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
    BarChart* typeChart;
    BarChart* nearestChart;
    QPushButton* bbOK;

private:
    Document& document_;
    WindowHost& host_;
    MapStats stats_;
};

} // namespace starloom
