// "File" > "Export image.." and "File" > "Print..": the chart drawn into a PNG,
// PDF or SVG file, or onto a printer's page.
#pragma once

#include "chart/ChartLayout.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QPushButton;
class QSpinBox;

namespace starloom {

class Dialogs;
class MapChart;
class StarMap;
struct TPath;

// What the chart's export and print need: the map, the chart as it is shown,
// the dialogs, the map folder and the window they open over.
struct ChartExportEnv {
    const StarMap& map;
    const MapChart& chart;
    Dialogs& dialogs;
    const TPath& paths;
    QWidget* window;
};

// Asks what to export: the whole map or the chart as it is shown, at the
// chart's size or one of the user's, in the screen's colours or the paper's.
// Before a print it asks for the style alone, paper first.
class TExportImage : public QDialog {
    Q_OBJECT
public:
    TExportImage(QWidget* parent, QSize chartSize, bool printing = false);

    QRadioButton* rbWholeMap;
    QRadioButton* rbChartAsShown;
    QRadioButton* rbChartSize;
    QRadioButton* rbOwnSize;
    QSpinBox* inWidth;
    QSpinBox* inHeight;
    QComboBox* cbStyle; // "screen", "paper"
    QPushButton* bbOK;
    QPushButton* bbCancel;

    QSize imageSize() const;
    ChartStyle style() const;

private:
    QSize chartSize_;
};

void ExportImageClick(const ChartExportEnv& env);
void PrintClick(const ChartExportEnv& env);

} // namespace starloom
