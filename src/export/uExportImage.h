// "File" > "Export image.." and "File" > "Print..": the chart drawn into a PNG,
// PDF or SVG file, or onto a printer's page.
#pragma once

#include "chart/ChartLayout.h"
#include "export/ImageExport.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <string>

class QComboBox;
class QRadioButton;
class QPushButton;
class QSpinBox;

namespace starloom {

class Dialogs;
class MapChart;
class StarMap;
struct TPath;

// What the export dialog was last given, for the next export of the run.
struct ExportChoice {
    bool wholeMap = true;
    bool ownSize = false;
    QSize size;
    ChartStyle style = ChartStyle::Screen;
};

// What the chart's export and print need: the map, the chart as it is shown,
// the dialogs, the map folder and the window they open over.
struct ChartExportEnv {
    const StarMap& map;
    const MapChart& chart;
    Dialogs& dialogs;
    const TPath& paths;
    QWidget* window;
    // The file the map was read from or saved to; empty for a new map.
    QString file = {};
    // Where the export dialog's choice is kept between exports; none: not kept.
    ExportChoice* remembered = nullptr;
};

// Asks what to export: the whole map or the chart as it is shown, at the
// chart's size or one of the user's, in the screen's colours or the paper's.
// Before a print it asks for the style alone, paper first.
class TExportImage : public QDialog {
    Q_OBJECT
public:
    TExportImage(QWidget* parent, QSize chartSize, bool printing = false,
                 Dialogs* dialogs = nullptr);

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
    ExportChoice choice() const;
    void take(const ExportChoice& choice);

    // A side beyond the largest picture is refused with a message.
    void accept() override;

    // The step an export or a print is at, as its progress says it.
    static QString stepText(const ExportState& state, bool printing);

private:
    QSize chartSize_;
    Dialogs* dialogs_;
};

// The document name a print gets, of which "Print to File" proposes its PDF
// (".pdf" in place of the last extension): the map's file name, else the
// header as the save dialog spells it, with ".map".
QString printDocName(const QString& file, const std::string& header);

void ExportImageClick(const ChartExportEnv& env);
void PrintClick(const ChartExportEnv& env);

} // namespace starloom
