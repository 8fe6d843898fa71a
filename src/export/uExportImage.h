// "File" > "Export image.." and "File" > "Print..": the chart drawn into a PNG,
// PDF or SVG file, or onto a printer's page.
#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace starloom {

class Program;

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

void ExportImageClick(Program& program);
void PrintClick(Program& program);

} // namespace starloom
