/*
 * Asks how the chart should be drawn, then writes it to a picture file or prints it. Both entry
 * functions run a TExportImage dialog through env.dialogs, read the choice out of its widgets, lay
 * the chart out anew with layoutFor and hand that layout to the writer or the printer under a
 * progress dialog. The dialog class serves both uses: for a print it builds the same widgets but
 * shows only the style. A stop by the user arrives as Cancelled and ends quietly, while other
 * standard exceptions become an error message.
 */
#include "export/uExportImage.h"

#include "chart/MapChart.h"
#include "export/ImageExport.h"
#include "map/MapFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"
#include "util/Errors.h"
#include "util/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace starloom {

namespace {

// The largest side of an exported picture, and the most the fields take.
constexpr int kMaxSide = 16384;
constexpr int kTypedSide = 99999;

// Each side is raised to at least 1, so a chart of width 0 still gives a size that can be laid out
// and that the size fields, which start at 1, can show.
QSize chartSizeOf(const ChartExportEnv& env) {
    return {std::max(env.chart.width(), 1), std::max(env.chart.height(), 1)};
}

// What is exported or printed: no current star's cross (nor the measuring
// line and band, which are the chart's own).
ChartLayout layoutFor(const ChartExportEnv& env, bool wholeMap, QSize size, ChartStyle style) {
    // Laid out for the size asked for, which need not be the chart's on the screen, but with the
    // options the chart has now.
    ChartLayout layout = chartLayoutOf(env.map, env.chart.options(), size.width(), size.height(),
                                       wholeMap, style);
    // The mark is cleared in this local layout only, so the chart on the screen keeps its cross.
    for (StarMark& star : layout.stars)
        star.current = false;
    return layout;
}

} // namespace

// All widgets are made even for a print, because imageSize(), style() and choice() read them
// without asking which use the dialog has. Without dialogs, accept() still refuses a side that is
// too large, but says nothing.
TExportImage::TExportImage(QWidget* parent, QSize chartSize, bool printing, Dialogs* dialogs)
    : QDialog(parent), chartSize_(chartSize), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ExportImage"));
    setWindowTitle(printing ? tr("Print") : tr("Export image"));
    rbWholeMap = new QRadioButton(tr("the whole map"), this);
    rbWholeMap->setObjectName(QStringLiteral("rbWholeMap"));
    rbWholeMap->setChecked(true);
    rbChartAsShown = new QRadioButton(tr("the chart as shown"), this);
    rbChartAsShown->setObjectName(QStringLiteral("rbChartAsShown"));
    // Radio buttons with the same parent exclude one another. The two groups keep the region and
    // the size apart; without them, picking a size would uncheck the region.
    auto* region = new QButtonGroup(this);
    region->addButton(rbWholeMap);
    region->addButton(rbChartAsShown);

    rbChartSize = new QRadioButton(
        tr("the chart's size (%1 x %2 px)").arg(chartSize.width()).arg(chartSize.height()),
        this);
    rbChartSize->setObjectName(QStringLiteral("rbChartSize"));
    rbChartSize->setChecked(true);
    rbOwnSize = new QRadioButton(tr("width"), this);
    rbOwnSize->setObjectName(QStringLiteral("rbOwnSize"));
    auto* sizes = new QButtonGroup(this);
    sizes->addButton(rbChartSize);
    sizes->addButton(rbOwnSize);
    auto spin = [this](const QString& name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        // Wider than the largest side, so that a number typed too large is
        // refused in words rather than cut to its first digits.
        box->setRange(1, kTypedSide);
        // Set after the range: a spin box starts with a maximum of 99, so a width of 1920 set
        // earlier would be cut to 99.
        box->setValue(value);
        box->setSuffix(QStringLiteral(" px"));
        // Disabled to match rbChartSize, which is checked at the start; from then on the field
        // follows rbOwnSize, also when take() checks it.
        box->setEnabled(false);
        connect(rbOwnSize, &QRadioButton::toggled, box, &QSpinBox::setEnabled);
        return box;
    };
    inWidth = spin(QStringLiteral("inWidth"), chartSize.width());
    inHeight = spin(QStringLiteral("inHeight"), chartSize.height());
    auto* own = new QHBoxLayout;
    own->addWidget(rbOwnSize);
    own->addWidget(inWidth);
    auto* heightLabel = new QLabel(tr("height"), this);
    own->addWidget(heightLabel);
    own->addWidget(inHeight);
    own->addStretch(1);

    cbStyle = new QComboBox(this);
    cbStyle->setObjectName(QStringLiteral("cbStyle"));
    cbStyle->addItems({tr("screen"), tr("paper")});
    // The index must match the order of the items above: 0 is the screen, 1 the paper. style() and
    // take() count on the same order.
    cbStyle->setCurrentIndex(printing ? 1 : 0);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(tr("style"), this));
    styleRow->addWidget(cbStyle);
    styleRow->addStretch(1);

    bbOK = namedButton(QStringLiteral("bbOK"), printing ? tr("Print..")
                                                        : tr("Save as.."),
                       this);
    bbOK->setDefault(true);
    bbCancel = namedButton(QStringLiteral("bbCancel"), tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbCancel);
    buttons->addWidget(bbOK);
    auto* layout = new QVBoxLayout(this);
    if (!printing) {
        layout->addWidget(rbWholeMap);
        layout->addWidget(rbChartAsShown);
        layout->addSpacing(6);
        layout->addWidget(rbChartSize);
        layout->addLayout(own);
        layout->addSpacing(6);
    } else {
        // These are children of the dialog but in no layout here; left visible, they would lie on
        // top of one another in its corner.
        for (QWidget* w : {static_cast<QWidget*>(rbWholeMap), static_cast<QWidget*>(rbChartAsShown),
                           static_cast<QWidget*>(rbChartSize), static_cast<QWidget*>(rbOwnSize),
                           static_cast<QWidget*>(inWidth), static_cast<QWidget*>(inHeight),
                           static_cast<QWidget*>(heightLabel)})
            w->hide();
        // Laid out nowhere: the row is not owned by the dialog.
        delete own;
    }
    layout->addLayout(styleRow);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so the shorter print form shrinks to fit and
    // cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // accept() is virtual, so the click runs the check of the sides in TExportImage::accept()
    // first.
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The fields count only while rbOwnSize is checked; otherwise the size is the one given to the
// constructor, whatever the fields hold.
QSize TExportImage::imageSize() const {
    return rbOwnSize->isChecked() ? QSize(inWidth->value(), inHeight->value()) : chartSize_;
}

ChartStyle TExportImage::style() const {
    return cbStyle->currentIndex() == 1 ? ChartStyle::Paper : ChartStyle::Screen;
}

// The fields' numbers are taken along even when the chart's size is chosen. Someone who types 4000
// x 3000 and then goes back to the chart's size finds 4000 x 3000 in the fields at the next
// export.
ExportChoice TExportImage::choice() const {
    return {rbWholeMap->isChecked(), rbOwnSize->isChecked(),
            QSize(inWidth->value(), inHeight->value()), style()};
}

// The reverse of choice(). Checking one button of a group unchecks the other, so each pair needs a
// single call.
void TExportImage::take(const ExportChoice& choice) {
    (choice.wholeMap ? rbWholeMap : rbChartAsShown)->setChecked(true);
    (choice.ownSize ? rbOwnSize : rbChartSize)->setChecked(true);
    // A default ExportChoice holds an invalid QSize (-1 x -1); the fields then keep the chart's
    // size from the constructor.
    if (choice.size.isValid()) {
        inWidth->setValue(choice.size.width());
        inHeight->setValue(choice.size.height());
    }
    cbStyle->setCurrentIndex(choice.style == ChartStyle::Paper ? 1 : 0);
}

// Closes the dialog only when both sides fit. With 20000 x 800 the width is refused, the dialog
// stays open and the number is selected for retyping. The fields are not checked while the chart's
// size is chosen, as they are not used then.
void TExportImage::accept() {
    if (rbOwnSize->isChecked())
        for (QSpinBox* box : {inWidth, inHeight})
            if (box->value() > kMaxSide) {
                if (dialogs_)
                    dialogs_->message(this, tr("%1 px is larger than a picture can be (at most "
                                               "%2 px a side)")
                                                .arg(box->value())
                                                .arg(kMaxSide));
                box->setFocus();
                box->selectAll();
                return;
            }
    QDialog::accept();
}

// Gives the text for the progress dialog, called again for each state that the export or print
// reports.
QString TExportImage::stepText(const ExportState& state, bool printing) {
    QString text;
    switch (state.phase) {
    case ExportPhase::Drawing:
        text = tr("drawing the chart");
        break;
    case ExportPhase::Encoding:
        text = tr("encoding the picture");
        break;
    case ExportPhase::Finishing:
        text = printing ? tr("handing the page to the printer") : tr("writing the document");
        break;
    }
    // A negative share means there is no fraction to show, so the bytes written stand in for it:
    // 5242880 bytes give "writing the document, 5.0 MB".
    if (state.done < 0 && state.written > 0)
        text = tr("%1, %2 MB").arg(text).arg(static_cast<double>(state.written) / (1024.0 * 1024.0),
                                             0, 'f', 1);
    return text;
}

QString printDocName(const QString& file, const std::string& header) {
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return fromPath(headerToFileName(header, "map"));
}

// Goes through the choice, the file name, the question about overwriting and the writing, in that
// order; leaving at one of the first three steps writes nothing.
void ExportImageClick(const ChartExportEnv& env) {
    QWidget& main = *env.window;
    TExportImage choice(&main, chartSizeOf(env), false, &env.dialogs);
    if (env.remembered)
        choice.take(*env.remembered);
    if (env.dialogs.runModal(choice) != QDialog::Accepted)
        return;
    // Kept before the file is asked for, so the choice survives when the save dialog is cancelled.
    // A cancelled choice dialog leaves the old one.
    if (env.remembered)
        *env.remembered = choice.choice();
    FileDialogSpec spec;
    // The macro only marks the text for translation. Its context has to equal the class name
    // passed beside it, or the translation would not be found.
    spec.setTitle(TExportImage::staticMetaObject.className(),
                  QT_TRANSLATE_NOOP("starloom::TExportImage", "Export image"));
    spec.directory = fromPath(mapFolderFor(toPath(env.file), env.paths));
    spec.fileName = fromPath(headerToFileName(env.map.mapHeader, "png"));
    spec.defaultExtension = QStringLiteral("png");
    spec.filter = TExportImage::tr("PNG image (*.png)|*.png|PDF document (*.pdf)|*.pdf|"
                                   "SVG drawing (*.svg)|*.svg");
    const auto file = env.dialogs.saveFile(&main, spec);
    if (!file)
        return;
    if (QFileInfo::exists(*file) &&
        !env.dialogs.askYesNo(&main, TExportImage::tr("%1 already exists. Overwrite?").arg(*file),
                                  AskKind::Warning))
        return;
    try {
        ProgressDialog progress(
            &main, TExportImage::tr("Writing %1").arg(QDir::toNativeSeparators(*file)));
        // The map stays as it was whatever runs short; only the picture is lost.
        namingMemory("render the map to \"" + toPath(*file) + "\"", [&] {
            // The layout is built inside the lambda too, so memory running out there is handled
            // like a shortage during the drawing.
            writeChartImage(toPath(*file),
                            layoutFor(env, choice.rbWholeMap->isChecked(), choice.imageSize(),
                                      choice.style()),
                            1.0, [&progress](const ExportState& state) {
                                // The progress dialog's answer goes back to the writer, which is
                                // how the user's stop reaches it.
                                return progress(state.done, TExportImage::stepText(state, false));
                            });
        });
    } catch (const Cancelled&) {
        // Stopped by the user: nothing was written, the old file stays.
    } catch (const std::exception& e) {
        env.dialogs.error(&main, errorText(e));
    }
}

// Prints the whole map; the dialog here decides the style alone. The choice is not remembered, so
// each print starts with the paper style.
void PrintClick(const ChartExportEnv& env) {
    QWidget& main = *env.window;
    if (!env.dialogs.hasPrinter()) {
        env.dialogs.message(&main, TExportImage::tr("No printer is set up. Add one in the system's "
                                                    "printer settings, or save the chart as a PDF "
                                                    "file with \"Export image..\"."));
        return;
    }
    TExportImage choice(&main, chartSizeOf(env), true);
    if (env.dialogs.runModal(choice) != QDialog::Accepted)
        return;
    // Only the proportions of the chart matter for the page: 1200 x 800 turns it to landscape,
    // while 800 x 800 stays portrait.
    const QSize size = chartSizeOf(env);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(printDocName(env.file, env.map.mapHeader));
    printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    // The dialog works on this printer object, so what the user sets there, a file as the target
    // included, is in place when outputFileName() is read below.
    QPrintDialog dialog(&printer, &main);
    if (env.dialogs.runModal(dialog) != QDialog::Accepted)
        return;
    try {
        ProgressDialog progress(&main, TExportImage::tr("Printing %1").arg(printer.docName()));
        // A print to a file writes a document; only a printer is handed a page.
        const bool toPrinter = printer.outputFileName().isEmpty();
        namingMemory("render the map for printing", [&] {
            printChart(printer, layoutFor(env, true, size, choice.style()),
                       [&progress, toPrinter](const ExportState& state) {
                           return progress(state.done, TExportImage::stepText(state, toPrinter));
                       });
        });
    } catch (const Cancelled&) {
        // Stopped by the user: no page was printed, and no file is left.
    } catch (const std::exception& e) {
        env.dialogs.error(&main, errorText(e));
    }
}

} // namespace starloom
