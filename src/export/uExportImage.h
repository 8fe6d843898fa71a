// "File" > "Export image.." and "File" > "Print..": the chart drawn into a PNG,
// PDF or SVG file, or onto a printer's page.
#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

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

// Asks what to export: the whole map or the chart as it is shown.
class TExportImage : public QDialog {
    Q_OBJECT
public:
    explicit TExportImage(QWidget* parent);

    QRadioButton* rbWholeMap;
    QRadioButton* rbChartAsShown;
    QPushButton* bbOK;
    QPushButton* bbCancel;
};

void ExportImageClick(const ChartExportEnv& env);
void PrintClick(const ChartExportEnv& env);

} // namespace starloom
