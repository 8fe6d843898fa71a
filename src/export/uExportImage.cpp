#include "export/uExportImage.h"

#include "chart/MapChart.h"
#include "export/ImageExport.h"
#include "map/MapFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"
#include "util/Text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace starloom {

namespace {

ChartLayout layoutFor(const ChartExportEnv& env, bool wholeMap) {
    const MapChart& chart = env.chart;
    return chartLayoutOf(env.map, chart.options(), std::max(chart.width(), 1),
                         std::max(chart.height(), 1), wholeMap);
}

} // namespace

TExportImage::TExportImage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportImage"));
    setWindowTitle(QStringLiteral("Export image"));
    rbWholeMap = new QRadioButton(QStringLiteral("the whole map"), this);
    rbWholeMap->setObjectName(QStringLiteral("rbWholeMap"));
    rbWholeMap->setChecked(true);
    rbChartAsShown = new QRadioButton(QStringLiteral("the chart as shown"), this);
    rbChartAsShown->setObjectName(QStringLiteral("rbChartAsShown"));
    bbOK = namedButton(QStringLiteral("bbOK"), QStringLiteral("Save as.."), this);
    bbOK->setDefault(true);
    bbCancel = namedButton(QStringLiteral("bbCancel"), QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbCancel);
    buttons->addWidget(bbOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbWholeMap);
    layout->addWidget(rbChartAsShown);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportImageClick(const ChartExportEnv& env) {
    QWidget& main = *env.window;
    TExportImage choice(&main);
    if (env.dialogs.runModal(choice) != QDialog::Accepted)
        return;
    FileDialogSpec spec;
    spec.title = QStringLiteral("Export image");
    spec.directory = fromPath(env.paths.mapDir);
    const QString base = toQt(headerToFileName(trimControl(env.map.mapHeader)));
    spec.fileName = (base.isEmpty() ? QStringLiteral("map") : base) + QStringLiteral(".png");
    spec.defaultExtension = QStringLiteral("png");
    spec.filter = QStringLiteral("PNG image (*.png)|*.png|PDF document (*.pdf)|*.pdf|"
                                 "SVG drawing (*.svg)|*.svg");
    const auto file = env.dialogs.saveFile(&main, spec);
    if (!file)
        return;
    if (QFileInfo::exists(*file) &&
        !env.dialogs.askYesNo(&main, *file + QStringLiteral(" already exists. Overwrite?"),
                                  AskKind::Warning))
        return;
    try {
        writeChartImage(toPath(*file), layoutFor(env, choice.rbWholeMap->isChecked()));
    } catch (const std::exception& e) {
        env.dialogs.error(&main, errorText(e));
    }
}

void PrintClick(const ChartExportEnv& env) {
    QWidget& main = *env.window;
    const ChartLayout layout = layoutFor(env, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(main.windowTitle());
    printer.setPageOrientation(layout.width > layout.height ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, &main);
    if (env.dialogs.runModal(dialog) != QDialog::Accepted)
        return;
    try {
        printChart(printer, layout);
    } catch (const std::exception& e) {
        env.dialogs.error(&main, errorText(e));
    }
}

} // namespace starloom
