/*
 * Checks exported and printed charts by reading them back as pixels or bytes. The plain tests lay
 * out a small map, have it encoded or printed, rasterise PDF through Ghostscript and SVG through
 * Qt, and look for stars where the layout put them. The menu tests drive the real window instead:
 * they queue answers for the coming dialogs, trigger the action, which runs to its end before
 * returning, and then look at the dialogs recorded and the files left behind. Answers must
 * therefore be queued before the trigger, in the order the dialogs appear. Progress callbacks
 * return true to go on and false to stop.
 */
#include "chart/MapChart.h"
#include "chart/RenderCommand.h"
#include "export/ImageExport.h"
#include "chart/MapPainter.h"
#include "chart/StarColors.h"
#include "export/uExportImage.h"
#include "map/MapFile.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace starloom;
using namespace starloom::test;

namespace {

// The last star has no name, so code that draws or looks for labels meets an empty one too. Tests
// count on there being four stars, on star 1 being the rightmost and on star 0 sitting in the
// lower corner of the coordinates.
std::vector<TStars> someStars() {
    return {star(1000, 1000, 1, "Alpha"), star(3000, 1200, 21, "Beta"),
            star(2000, 3000, 10, "Gamma"), star(2500, 2500, 5, "")};
}

// The statistics have to be computed after the stars are set, as the layout is made from the map
// with them. The map dies on return while callers go on using the layout, so a layout must not
// refer back to its map. The final true asks for the whole map rather than the current view.
ChartLayout layoutOf(const std::vector<TStars>& stars, int width = 400, int height = 300) {
    StarMap map;
    map.stars = stars;
    map.getGalaxyStats();
    ChartOptions options;
    options.names = true;
    options.temperatures = true;
    return chartLayoutOf(map, options, width, height, true);
}

// Looks at the 3 by 3 block around the point, so a star drawn one pixel off through rounding or
// rasterising still counts. Neighbours outside the image are skipped, which lets a star on the
// very edge be tested. The grey limit of 40 means something only on a dark background; on white
// paper the answer would be true everywhere.
bool lit(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.valid(p) && qGray(image.pixel(p)) > 40)
                return true;
        }
    return false;
}

// Every star of the layout shows as a lit pixel where the chart puts it.
void expectStarsAt(const QImage& image, const ChartLayout& layout, const char* what) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
    // formats are still checked.
    ASSERT_EQ(image.size(), QSize(layout.width, layout.height)) << what;
    ASSERT_FALSE(layout.stars.empty());
    for (const StarMark& star : layout.stars)
        EXPECT_TRUE(lit(image, star.x, star.y)) << what << " star " << star.index;
    // Without this check an all-white picture would pass, since every star would look lit. For a
    // height of 300 the block centred on (3, 157) has to be dark.
    EXPECT_FALSE(lit(image, 3, layout.height / 2 + 7)) << what; // black between
}

// At 96 dots per inch a pixel is 0.75 point, so a chart 400 by 300 pixels has to come from a page
// of 300 by 225 points to regain its size. A failed run is reported here, and the image returned
// may then be null, which callers catch by its size or by isNull.
QImage fromPdf(const std::string& pdf, const std::string& png) {
    QProcess gs;
    gs.start("gs", {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sDEVICE=png16m", "-r96",
                    "-sOutputFile=" + QString::fromStdString(png), QString::fromStdString(pdf)});
    // The exit code is meaningful only once the process has ended, so the wait comes first.
    EXPECT_TRUE(gs.waitForFinished(60000));
    EXPECT_EQ(gs.exitCode(), 0) << gs.readAllStandardError().toStdString();
    return QImage(QString::fromStdString(png));
}

// Requires the view box to be the chart's size in pixels starting at 0, 0, so that drawing into an
// image of that size scales by exactly one and star positions can be compared directly.
QImage fromSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), size));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. White also makes the SVG prove that it paints its own
    // black background, because a missing one would show up as lit between the stars.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

TEST(ImageExport, KindByExtension) {
    // Only what follows the last dot counts, in either case: "a.map.pdf" is a PDF, while "pdf" has
    // no dot and so no extension. Whatever is not recognised falls back to PNG, "a.svgz" included.
    const std::pair<QString, ImageKind> cases[] = {
        {"a.pdf", ImageKind::Pdf},     {"A.PDF", ImageKind::Pdf}, {"a.svg", ImageKind::Svg},
        {"x/b.Svg", ImageKind::Svg},   {"a.png", ImageKind::Png}, {"a.map.pdf", ImageKind::Pdf},
        {"pdf", ImageKind::Png},       {"a.svgz", ImageKind::Png}, {"a", ImageKind::Png}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(imageKindOf(name), kind) << name.toStdString();
}

TEST(ImageExport, EachFormatDrawsTheStarsWhereTheChartDoes) {
    TempDir dir;
    const ChartLayout layout = layoutOf(someStars());
    QImage png;
    ASSERT_TRUE(png.loadFromData(chartImage(layout, ImageKind::Png), "PNG"));
    expectStarsAt(png, layout, "png");

    const QByteArray pdf = chartImage(layout, ImageKind::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Ghostscript reads from a file, so the bytes go to the temporary folder first.
    dir.write("chart.pdf", pdf.toStdString());
    expectStarsAt(fromPdf(dir.file("chart.pdf"), dir.file("pdf.png")), layout, "pdf");

    const QByteArray svg = chartImage(layout, ImageKind::Svg);
    ASSERT_TRUE(svg.contains("<svg"));
    const QImage drawn = fromSvg(svg, QSize(layout.width, layout.height));
    expectStarsAt(drawn, layout, "svg");
}

// The same map is laid out twice, once through its zoomed view and once as a whole. Three of the
// four stars fall outside the view, and fitting the whole map must not be done by changing the
// map's own zoom and origin.
TEST(ImageExport, WholeMapOrAsShown) {
    StarMap map;
    map.stars = someStars();
    map.getGalaxyStats();
    map.zoom = 10;
    map.viewX = 1000;
    map.viewY = 1000;
    const ChartLayout shown = chartLayoutOf(map, {}, 400, 300, false);
    const ChartLayout whole = chartLayoutOf(map, {}, 400, 300, true);
    EXPECT_EQ(shown.stars.size(), 1u);
    EXPECT_EQ(whole.stars.size(), 4u);
    // The document keeps its view and its stars' screen positions.
    EXPECT_EQ(map.zoom, 10);
    EXPECT_EQ(map.viewX, 1000);
    // Star 1 is the rightmost one, so a position written back by the whole-map layout would hardly
    // be 0.
    EXPECT_EQ(map.stars[1].screenX, 0);
}

// The start of each file tells its real format, independent of its name. An upper-case extension
// works like a lower-case one, and a name without any extension gives a PNG.
TEST(ImageExport, RenderWritesByExtension) {
    TempDir dir;
    writeMapFile(dir.file("in.map"), "h", someStars());
    for (const auto& [name, start] : {std::pair<std::string, QByteArray>{"out.pdf", "%PDF"},
                                      {"out.SVG", "<?xml"},
                                      {"out.png", "\x89PNG"},
                                      {"out", "\x89PNG"}}) {
        RenderRequest request;
        request.in = dir.file("in.map");
        request.out = dir.file(name);
        runRender(request);
        EXPECT_TRUE(QByteArray::fromStdString(TempDir::read(request.out)).startsWith(start))
            << name;
    }
}

// Every test of this fixture begins with the four-star map loaded from m.map and the main window
// on screen. The file's name and the header "My map" differ on purpose of the checks below, which
// tell from the proposed names which of the two was used.
class ExportMenuTest : public ProgramTest {
protected:
    void SetUp() override {
        start();
        // Dialogs recorded during the start would otherwise be counted among those of the test.
        dialogs.shown.clear();
        writeMapFile(dir.file("m.map"), "My map", someStars());
        ASSERT_TRUE(main().loadMap(qpath(dir.file("m.map"))));
        main().resize(600, 400);
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    }
    // Gives a handler that answers the export or print choice dialog. It captures by value because
    // it runs later, when the action opens the dialog and this call has long returned. It hands
    // back the dialog's own result after the click, so a choice the dialog refuses is not reported
    // as accepted.
    static std::function<int(QDialog&)> choose(bool wholeMap) {
        return [=](QDialog& d) {
            // The cast is unchecked: the handler has to be queued at the place where this dialog
            // comes up, or it would treat another dialog as this type.
            auto& choice = static_cast<TExportImage&>(d);
            (wholeMap ? choice.rbWholeMap : choice.rbChartAsShown)->setChecked(true);
            choice.bbOK->click();
            return choice.result();
        };
    }
};

// Runs the three formats through the same dialog path, then the ways an export can end without a
// new file. The recorded kinds pin down how far each of those got.
TEST_F(ExportMenuTest, ExportImageWritesTheChosenFormat) {
    for (const char* name : {"map.svg", "map.pdf", "map.png"}) {
        dialogs.modals.push_back(choose(true));
        dialogs.files.push_back(qpath(dir.file(name)));
        main().actExportImage->trigger();
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    }
    // The proposed name comes from the map's header, with the blank turned into an underscore, not
    // from the file name m.map.
    EXPECT_EQ(dialogs.fileSpecs.back().fileName, "My_map.png");
    EXPECT_EQ(dialogs.fileSpecs.back().title, "Export image");
    // In the folder of the map, not of the settings.
    EXPECT_EQ(dialogs.fileSpecs.back().directory, qpath(dir.file("")));

    // An existing file is kept on No; a cancelled choice asks for no file.
    dir.write("old.png", "old");
    dialogs.shown.clear();
    dialogs.modals.push_back(choose(false));
    dialogs.files.push_back(qpath(dir.file("old.png")));
    // The single false is the answer No to the question about overwriting, which is recorded as a
    // warning.
    dialogs.answers = {false};
    main().actExportImage->trigger();
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "save", "warning"}));
    EXPECT_EQ(TempDir::read(dir.file("old.png")), "old");

    dialogs.shown.clear();
    // No file name is queued here, since the save dialog must not be reached.
    dialogs.modals.push_back(dismiss());
    main().actExportImage->trigger();
    EXPECT_EQ(dialogs.kinds(), QStringList{"modal"});

    // A folder that cannot be written says so.
    dialogs.shown.clear();
    dialogs.modals.push_back(choose(true));
    dialogs.files.push_back(qpath(dir.file("no/such/folder/x.png")));
    main().actExportImage->trigger();
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "save", "error"}));
}

TEST_F(ExportMenuTest, PrintFitsTheMapToThePage) {
    const std::string pdf = dir.file("printed.pdf");
    // Starts as the opposite of what is expected, so the later check passes only if the print
    // dialog was really opened with a landscape page already set.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Paper unless the user chooses the screen's colours.
    dialogs.modals.push_back([](QDialog& d) {
        auto& choice = static_cast<TExportImage&>(d);
        EXPECT_EQ(choice.style(), ChartStyle::Paper);
        // Index 0 is the screen style. Its black background is what lets the extent of the chart
        // be measured on the page further down.
        choice.cbStyle->setCurrentIndex(0);
        choice.bbOK->click();
        return choice.result();
    });
    dialogs.modals.push_back([&](QDialog& d) {
        // Redirecting the printer to a PDF file inside the print dialog lets the page be examined
        // without a real printer.
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        orientation = printer->pageLayout().orientation();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(qpath(pdf));
        return int(QDialog::Accepted);
    });
    main().actPrintMap->trigger();
    EXPECT_EQ(orientation, QPageLayout::Landscape); // the chart is wider than high
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const QImage page = fromPdf(pdf, dir.file("printed.png"));
    ASSERT_FALSE(page.isNull());
    // The black chart fills the page's width or height between the margins,
    // centred on the paper.
    int rows = 0;
    // Counts dark pixels along the page's middle column, and the next loop does so along its
    // middle row. On a page 800 pixels high, more than 640 dark ones mean the chart fills the
    // height.
    for (int y = 0; y < page.height(); ++y)
        rows += qGray(page.pixel(page.width() / 2, y)) < 128;
    int columns = 0;
    for (int x = 0; x < page.width(); ++x)
        columns += qGray(page.pixel(x, page.height() / 2)) < 128;
    // One direction is enough: the chart keeps its proportions, so the other one may stay short of
    // the margins.
    EXPECT_TRUE(rows > page.height() * 0.8 || columns > page.width() * 0.8)
        << rows << " of " << page.height() << ", " << columns << " of " << page.width();
    EXPECT_GT(qGray(page.pixel(2, 2)), 200); // the margin stays white

    // The first round dismisses the choice dialog, the second accepts it and dismisses the print
    // dialog. Neither may print.
    for (int cancelled = 0; cancelled < 2; ++cancelled) {
        dialogs.shown.clear();
        if (cancelled == 1)
            dialogs.modals.push_back(choose(true));
        dialogs.modals.push_back(dismiss());
        // The PDF of the successful print above has to go first, or its presence would be taken
        // for a new one.
        std::filesystem::remove(pdf);
        main().actPrintMap->trigger();
        EXPECT_FALSE(std::filesystem::exists(pdf)) << cancelled;
    }
}

// Without a printer neither the choice nor the print dialog may open. The one message shown has to
// name the image export as the way out.
TEST_F(ExportMenuTest, PrintWithoutAPrinterSaysSo) {
    dialogs.printers = false;
    dialogs.shown.clear();
    main().actPrintMap->trigger();
    ASSERT_EQ(dialogs.kinds(), QStringList{"message"});
    EXPECT_TRUE(dialogs.lastText().startsWith("No printer is set up.")) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains("Export image..")) << dialogs.lastText().toStdString();
}

TEST_F(ExportMenuTest, PrintOnPaperIsWhiteWithTheStarsDark) {
    const std::string pdf = dir.file("paper.pdf");
    dialogs.modals.push_back(choose(true)); // the default style: paper
    dialogs.modals.push_back([&](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(qpath(pdf));
        return int(QDialog::Accepted);
    });
    main().actPrintMap->trigger();
    const QImage page = fromPdf(pdf, dir.file("paper.png"));
    ASSERT_FALSE(page.isNull());
    // Every second pixel of every second row is looked at, a quarter of the page.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128;
    // Grid, stars and names only: no black chart.
    EXPECT_GT(dark, 0);
    // The limit is a tenth of the pixels sampled. A page of 1000 by 800 gives 200,000 samples, so
    // fewer than 20,000 may be dark, which a black chart background would far exceed.
    EXPECT_LT(dark, page.width() * page.height() / 4 / 10);
}

TEST_F(ExportMenuTest, ExportTakesASizeAndAStyleAndLeavesOutTheCross) {
    map().currentStar = 0;
    dialogs.modals.push_back([](QDialog& d) {
        auto& choice = static_cast<TExportImage&>(d);
        // An export starts from the screen style, whereas a print starts from paper.
        EXPECT_EQ(choice.style(), ChartStyle::Screen);
        choice.rbOwnSize->setChecked(true);
        choice.inWidth->setValue(1200);
        choice.inHeight->setValue(900);
        choice.cbStyle->setCurrentIndex(1);
        choice.bbOK->click();
        return choice.result();
    });
    dialogs.files.push_back(qpath(dir.file("big.png")));
    main().actExportImage->trigger();
    const QImage image(qpath(dir.file("big.png")));
    ASSERT_EQ(image.size(), QSize(1200, 900));
    // The mask drops the alpha byte, so only the colour is compared. White in the corner shows
    // that the paper style chosen by index 1 was used.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    // No yellow cross of the current star.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            yellow += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u;
    EXPECT_EQ(yellow, 0);
}

// The next export of the run starts from the last one's choice; a side
// typed beyond the largest picture is refused in words, not cut short.
TEST_F(ExportMenuTest, TheDialogKeepsItsChoiceAndRefusesTooLargeASide) {
    dialogs.modals.push_back([](QDialog& d) {
        auto& choice = static_cast<TExportImage&>(d);
        choice.rbChartAsShown->setChecked(true);
        choice.rbOwnSize->setChecked(true);
        choice.inWidth->selectAll();
        // Typed like a user would, because the field itself has to take 20000. If it clamped the
        // number to 16384, the dialog could not tell the user what was wrong.
        QTest::keyClicks(choice.inWidth, "20000");
        EXPECT_EQ(choice.inWidth->value(), 20000);
        choice.inHeight->setValue(300);
        choice.cbStyle->setCurrentIndex(1);
        choice.bbOK->click();
        // After the refused OK the dialog must not have closed as accepted. The same open dialog
        // is then corrected to 400 and accepted.
        EXPECT_FALSE(choice.isHidden() && choice.result() == QDialog::Accepted);
        choice.inWidth->setValue(400);
        choice.bbOK->click();
        return choice.result();
    });
    dialogs.files.push_back(qpath(dir.file("first.png")));
    main().actExportImage->trigger();
    EXPECT_TRUE(dialogs.kinds().contains("message"));
    EXPECT_TRUE(std::any_of(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& s) {
        return s.text == "20000 px is larger than a picture can be (at most 16384 px a side)";
    }));
    EXPECT_EQ(QImage(qpath(dir.file("first.png"))).size(), QSize(400, 300));

    // Changes nothing before OK, so the second picture gets its size from the remembered choice
    // alone. What is kept is the accepted 400 by 300, not the refused width.
    dialogs.modals.push_back([](QDialog& d) {
        auto& choice = static_cast<TExportImage&>(d);
        EXPECT_TRUE(choice.rbChartAsShown->isChecked());
        EXPECT_TRUE(choice.rbOwnSize->isChecked());
        EXPECT_EQ(choice.imageSize(), QSize(400, 300));
        EXPECT_EQ(choice.style(), ChartStyle::Paper);
        choice.bbOK->click();
        return choice.result();
    });
    dialogs.files.push_back(qpath(dir.file("second.png")));
    main().actExportImage->trigger();
    EXPECT_EQ(QImage(qpath(dir.file("second.png"))).size(), QSize(400, 300));
}

TEST_F(ExportMenuTest, CancelOnTheProgressLeavesTheOldFile) {
    dir.write("old.png", "old");
    dialogs.modals.push_back([](QDialog& d) {
        auto& choice = static_cast<TExportImage&>(d);
        choice.rbOwnSize->setChecked(true);
        choice.inWidth->setValue(3000);
        choice.inHeight->setValue(3000);
        choice.bbOK->click();
        return choice.result();
    });
    dialogs.files.push_back(qpath(dir.file("old.png")));
    dialogs.answers = {true}; // overwrite
    // Counts the runs of the timer's callback. A failed ASSERT inside the callback leaves only the
    // callback, so the count staying at 0 is what shows that no progress dialog was found.
    int writes = 0;
    // The user presses Cancel while the picture is encoded.
    QTimer::singleShot(0, &main(), [&] {
        // The timer is set before the trigger but can fire only when events are processed, which
        // happens while the export is running. That is when the progress dialog exists and can be
        // found by its object name.
        auto* progress = main().findChild<QProgressDialog*>("pdWork");
        ASSERT_NE(progress, nullptr);
        ++writes;
        progress->cancel();
    });
    dialogs.shown.clear();
    main().actExportImage->trigger();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(TempDir::read(dir.file("old.png")), "old");
    // The warning is the question about overwriting; a cancelled export adds nothing after it.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "save", "warning"})) << "no error shown";
    // The progress dialog has to be gone when the action returns, not merely hidden, or a later
    // search by name could find the old one.
    EXPECT_EQ(main().findChild<QProgressDialog*>("pdWork"), nullptr);
}

// Every export tells its steps in order and a share of the whole that only
// grows, to the end where it can be known; told to stop in any step, it
// stops with nothing written.
// A print stopped on its progress puts no page out: "Print to File" leaves
// no PDF, and no error is shown.
TEST_F(ExportMenuTest, CancelOnThePrintsProgressPrintsNothing) {
    const std::string pdf = dir.file("printed.pdf");
    dialogs.modals.push_back(choose(true));
    dialogs.modals.push_back([&](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(qpath(pdf));
        return int(QDialog::Accepted);
    });
    int cancels = 0;
    // Queued ahead of the trigger for the same reason as in the export: it runs once the print
    // processes events with its progress showing.
    QTimer::singleShot(0, &main(), [&] {
        auto* progress = main().findChild<QProgressDialog*>("pdWork");
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->labelText().left(9), "Printing ");
        ++cancels;
        progress->cancel();
    });
    dialogs.shown.clear();
    main().actPrintMap->trigger();
    EXPECT_EQ(cancels, 1);
    // Just the choice and the print dialog, so stopping is not reported as a failure.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "modal"})) << "no error shown";
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(main().findChild<QProgressDialog*>("pdWork"), nullptr);
}

// "Print to File" as a PDF gives the pages the printer's own engine gave,
// while telling the bytes of the page as they are written.
TEST(ImageExport, PrintToFileGivesThePrintersPagesAndTellsItsWriting) {
    TempDir dir;
    const ChartLayout layout = layoutOf(someStars(), 600, 400);
    const struct {
        const char* what;
        QPageLayout page;
    } cases[] = {
        {"A4 across", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)},
        {"A5 upright, wide margins",
         QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(25, 8, 5, 30),
                     QPageLayout::Millimeter)},
        {"letter, full page", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(), QPageLayout::Point, QMarginsF())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both prints need a printer set up alike, differing only in the file. QPrinter cannot be
        // copied, so each is made anew and handed over by pointer.
        const auto printer = [&](const std::string& pdf) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(pdf));
            p->setDocName(QStringLiteral("Karte ß 星"));
            p->setPageLayout(c.page);
            return p;
        };
        // What the printer's engine draws of the chart fitted to its page.
        const std::string before = dir.file("before.pdf");
        {
            // The painter is declared after the printer and so is destroyed before it. Leaving the
            // block ends the painting and completes the file, which has to happen before
            // Ghostscript reads it.
            auto p = printer(before);
            QPainter painter(p.get());
            const QRect page = p->pageLayout().paintRectPixels(p->resolution());
            // The smaller ratio lets the whole chart fit. A4 across with 10 mm margins leaves 277
            // by 190 mm; for 600 by 400 the ratios are 0.462 and 0.475, so the width is filled and
            // about 5 mm of height remain to be split above and below.
            const double scale = std::min(page.width() / double(layout.width),
                                          page.height() / double(layout.height));
            // The shift is in page pixels and so has to come before the scaling, which would
            // otherwise enlarge it. The margins are not added, as the painter's origin is already
            // the corner of the printable area.
            painter.translate((page.width() - layout.width * scale) / 2,
                              (page.height() - layout.height * scale) / 2);
            painter.scale(scale, scale);
            MapPainter().paint(painter, layout);
        }
        // A name with letters outside ASCII, one of them outside Western code pages, shows that
        // the path survives the way through the PDF writing.
        const std::string now = dir.file("Druck ß 星.pdf");
        std::vector<std::int64_t> writing;
        auto p = printer(now);
        printChart(*p, layout, [&](const ExportState& state) {
            if (state.phase == ExportPhase::Finishing)
                writing.push_back(state.written);
            return true;
        });
        // At least three reports, none smaller than the one before and the last above the first,
        // so the writing is told in steps and not just at its end.
        ASSERT_GT(writing.size(), 2u) << "the page's writing is told";
        EXPECT_TRUE(std::is_sorted(writing.begin(), writing.end()));
        EXPECT_GT(writing.back(), writing.front());
        const QImage expected = fromPdf(before, dir.file("before.png"));
        const QImage got = fromPdf(now, dir.file("now.png"));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(got.size(), expected.size());
        // Compared as rendered pixels rather than as bytes, because a PDF carries its date.
        EXPECT_TRUE(got == expected) << "the same pixels";
    }
}

// Stopped while the page is written, a print to a PDF file leaves no file,
// and an older one at its place stays as it was.
TEST(ImageExport, PrintToFileStoppedWhileWritingLeavesNoFile) {
    TempDir dir;
    const ChartLayout layout = layoutOf(someStars(), 600, 400);
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older);
        const std::string pdf = dir.file("Druck ß 星.pdf");
        // Both rounds use the same path. It is cleared first so that the round without an older
        // file really starts without one.
        std::filesystem::remove(nativePath(pdf));
        if (older)
            writeFileAtomically(pdf, "old");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        // The first report of the engine's writing, after the one that
        // hands it the page, asks to stop.
        int told = 0;
        EXPECT_THROW(printChart(printer, layout,
                                [&](const ExportState& state) {
                                    // Reports from other phases pass without being counted, since
                                    // the right side is evaluated only while finishing. The first
                                    // such report makes told 1 and goes on; the second makes it 2
                                    // and returns false.
                                    return state.phase != ExportPhase::Finishing || ++told < 2;
                                }),
                     Cancelled);
        // Exactly two: once told to stop, the print must not ask again.
        EXPECT_EQ(told, 2);
        // The file exists afterwards only if it did before, so a partly written page never takes
        // its place.
        EXPECT_EQ(fileExists(pdf), older);
        if (older) {
            EXPECT_EQ(readWholeFile(pdf), "old");
        }
    }
}

TEST(ImageExport, ExportsTellTheirShareAndStopInEveryStep) {
    std::vector<TStars> stars;
    // Lays the 9000 stars on a grid of 97 columns and 93 rows, 300 apart. The largest coordinates
    // are 100 + 96 * 300 = 28900 and 100 + 92 * 300 = 27700, which fit into 16 bits.
    for (int i = 0; i < 9000; ++i)
        stars.push_back(star(static_cast<std::uint16_t>(100 + i % 97 * 300),
                             static_cast<std::uint16_t>(100 + i / 97 * 300), 1 + i % 21, ""));
    const ChartLayout layout = layoutOf(stars, 1500, 1200);
    using P = ExportPhase;
    const struct {
        const char* format;
        std::vector<P> phases;
        bool known; // the share to the end
    } cases[] = {
        {"PNG", {P::Drawing, P::Encoding}, true},
        {"BMP", {P::Drawing, P::Encoding}, true},
        {"JPG", {P::Drawing, P::Encoding}, false},
        {"PDF", {P::Drawing, P::Finishing}, false},
        {"SVG", {P::Drawing, P::Finishing}, false},
    };
    // Sends the two vector formats through chartImage and the raster ones by name through
    // rasterChartImage, so one loop can treat the five alike.
    const auto write = [&](const char* format, const ExportProgress& progress) {
        if (qstrcmp(format, "PDF") == 0)
            return chartImage(layout, ImageKind::Pdf, 1.0, progress);
        if (qstrcmp(format, "SVG") == 0)
            return chartImage(layout, ImageKind::Svg, 1.0, progress);
        return rasterChartImage(layout, format, 1.0, progress);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::vector<ExportState> seen;
        const QByteArray whole = write(c.format, [&](const ExportState& state) {
            seen.push_back(state);
            return true;
        });
        ASSERT_FALSE(seen.empty());
        std::vector<P> phases;
        double known = 0;
        for (const ExportState& state : seen) {
            // Keeps a phase only when it differs from the one before. Drawing, Drawing, Encoding
            // becomes two entries, while a return from Encoding to Drawing would add a third and
            // fail the comparison.
            if (phases.empty() || phases.back() != state.phase)
                phases.push_back(state.phase);
            // A negative share means it is not known; such reports are left out of the check that
            // the share only grows.
            if (state.done >= 0) {
                EXPECT_GE(state.done, known);
                EXPECT_LE(state.done, 1.0);
                known = state.done;
            }
        }
        EXPECT_EQ(phases, c.phases);
        EXPECT_EQ(seen.back().done == 1.0, c.known);
        if (!c.known) {
            // Where the share cannot be known to the end, the count of bytes written has to show
            // the progress instead.
            EXPECT_GT(seen.back().written, 0);
        }
        if (qstrcmp(c.format, "PDF") != 0) { // a PDF is dated
            // An empty callback has to be accepted, and watching the progress must not change the
            // result.
            EXPECT_EQ(whole, write(c.format, {})) << "the same bytes without progress";
        }
        // Refuses at the first report of one phase at a time. The exception takes the place of a
        // result, so no partial bytes are returned.
        for (const P stopIn : c.phases)
            EXPECT_THROW(write(c.format,
                               [&](const ExportState& state) { return state.phase != stopIn; }),
                         Cancelled)
                << int(stopIn);
    }
    // Qt's writer gives a BMP the size its share was told by.
    QImage image(37, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::int64_t last = 0;
    const QByteArray bmp = encodeImage(image, "BMP", [&](const ExportState& state) {
        EXPECT_GE(state.done, 0);
        last = state.written;
        return true;
    });
    // A BMP row is padded to a multiple of four bytes: 37 pixels of 3 bytes make 111, stored as
    // 112. Five rows and the 54 bytes of headers give 614.
    EXPECT_EQ(bmp.size(), 54 + 5 * 112);
    EXPECT_EQ(last, bmp.size());
}

TEST(PaperStyle, WhiteBackgroundBlackGridAndNamesStarsStillVisible) {
    ChartLayout layout = layoutOf(someStars());
    layout.style = ChartStyle::Paper;
    QImage image;
    MapPainter().paint(image, layout);
    ASSERT_EQ(image.size(), QSize(layout.width, layout.height));
    EXPECT_EQ(image.pixel(1, layout.height / 2 + 7) & 0xFFFFFF, 0xFFFFFFu) << "background";
    ASSERT_FALSE(layout.grid.empty());
    const GridLine& line = layout.grid.front();
    // A grid line's pos is an x when it is vertical and a y otherwise. The point is taken 3 pixels
    // from the far end of the line, at y 297 or x 397 in this 400 by 300 chart.
    const QPoint onLine = line.vertical ? QPoint(int(line.pos), layout.height - 3)
                                        : QPoint(layout.width - 3, int(line.pos));
    EXPECT_LT(qGray(image.pixel(onLine)), 60) << "grid";
    for (const StarMark& star : layout.stars) {
        // Every star, the coolest type 1 too, stands out from the white.
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(star.x + dx, star.y + dy))
                    darkest = std::min(darkest, qGray(image.pixel(star.x + dx, star.y + dy)));
        EXPECT_LT(darkest, 160) << star.index;
    }
    // Names in black.
    int black = 0;
    // Searches the area right of and below each named star, 38 pixels wide and 14 high, starting 2
    // pixels beside its centre. Only nearly black pixels count, and they are summed over the named
    // stars.
    for (std::size_t n = 0; n < layout.stars.size(); ++n)
        if (const StarMark& star = layout.stars[n]; !layout.label(n).empty())
            for (int y = star.y; y < star.y + 14; ++y)
                for (int x = star.x + 2; x < star.x + 40; ++x)
                    black += image.valid(x, y) && qGray(image.pixel(x, y)) < 40;
    EXPECT_GT(black, 20);

    // Each pair is a screen colour and what it becomes on paper. White and yellow would vanish on
    // a white page and are darkened; blue and red stay as they are.
    const std::vector<std::pair<Rgb, Rgb>> colours{
        {colors::white, {150, 150, 150}}, {colors::yellow, {170, 170, 0}},
        {{0, 0, 255}, {0, 0, 255}}, {colors::red, {255, 0, 0}}};
    for (const auto& [screen, paper] : colours)
        EXPECT_EQ(onPaper(screen), paper);
}

// "Print to File" makes its PDF's name of the document name: the map's file,
// never the window title with its unsaved-changes placeholder.
TEST_F(ExportMenuTest, PrintNamesTheDocumentAfterTheMapsFile) {
    // With a file, its last path component is taken whole and the header is ignored. Without one,
    // the header gets ".map" added, its blanks and path separators become underscores and trailing
    // blanks are dropped; "v1.5" keeps its dot, which is not taken for an extension. With neither,
    // "map" stands in.
    const struct {
        const char* file;
        const char* header;
        const char* docName;
    } cases[] = {
        {"/home/me/maps/galaxy.map", "Tour Ellipse", "galaxy.map"},
        {"C:/maps/tour.v2.txt", "Tour Ellipse", "tour.v2.txt"},
        {"", "Tour Ellipse", "Tour_Ellipse.map"},
        {"", "v1.5 galaxy   ", "v1.5_galaxy.map"},
        {"", "", "map.map"},
        {"", "../../.bashrc", "_._.bashrc.map"},
        {"", "a/b\\c:CON", "a_b_c_CON.map"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printDocName(c.file, c.header), c.docName) << c.file << " " << c.header;

    // The menu's print: the open map m.map, modified so that the title has
    // its mark.
    program->history.amended();
    // Makes sure the title does hold the placeholder, since the name check below would prove
    // nothing otherwise.
    ASSERT_TRUE(main().windowTitle().contains("[*]"));
    QString docName;
    dialogs.modals.push_back(choose(true));
    // Reads the name while the print dialog is open, so it has to be set before that, and then
    // rejects so that nothing is printed.
    dialogs.modals.push_back([&](QDialog& d) {
        docName = static_cast<QPrintDialog&>(d).printer()->docName();
        return int(QDialog::Rejected);
    });
    main().actPrintMap->trigger();
    EXPECT_EQ(docName, "m.map");
}

// Our own encoder gives the pixels of Qt's writer, which wrote these files
// before, at about its size; it tells its rows in order, though it starts
// over without the table where the 257th colour turns up late.
TEST(ImageExport, APngOfFewColoursIsIndexedWithTheSamePixels) {
    // The chart in both styles, at a pixel ratio, and pictures of exactly
    // 256 and of 257 colours; the last, and one with see-through pixels,
    // beside their plain RGB encoding.
    const auto chart = [](ChartStyle style, double scale) {
        ChartLayout layout = layoutOf(someStars(), 600, 400);
        layout.style = style;
        QImage image;
        MapPainter painter;
        painter.setDevicePixelRatio(scale);
        painter.paint(image, layout);
        return image;
    };
    const auto colours = [](int count, QImage::Format format, QSize size = {97, 61}) {
        QImage image(size, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Steps through the numbers 0 to count - 1 across and down, so neighbouring pixels
                // differ and the colours are spread over the picture.
                const int c = (x * 7 + y * 13) % count;
                // Each c gives its own colour: 0 is (0, 0, 255) and 256 is (0, 90, 255), alike but
                // for the green. With an alpha channel the opacity runs through 0, 100 and 200,
                // and a fully transparent pixel still keeps its own colour values.
                image.setPixel(x, y, qRgba(c % 256, c / 256 * 90, 255 - c % 256,
                                           format == QImage::Format_ARGB32 ? c % 3 * 100 : 255));
            }
        return image;
    };
    const struct {
        const char* what;
        QImage image;
        // True where a table of 256 entries suffices. The see-through picture of 300 colours needs
        // too many, but premultiplied its 100 fully transparent ones become a single entry,
        // leaving at most 201.
        bool indexed;
    } cases[] = {
        {"screen chart", chart(ChartStyle::Screen, 1.0), true},
        {"paper chart at 2x", chart(ChartStyle::Paper, 2.0), true},
        {"256 colours", colours(256, QImage::Format_RGB32), true},
        {"257 colours", colours(257, QImage::Format_RGB32), false},
        {"see-through", colours(200, QImage::Format_ARGB32), true},
        {"see-through, 300 colours", colours(300, QImage::Format_ARGB32), false},
        {"premultiplied", colours(300, QImage::Format_ARGB32).convertToFormat(
                              QImage::Format_ARGB32_Premultiplied), true},
        {"one pixel", colours(1, QImage::Format_RGB32, {1, 1}), true},
        {"a column", colours(3, QImage::Format_RGB32, {1, 300}), true},
        {"16 bits a pixel", colours(40, QImage::Format_RGB32).convertToFormat(
                                QImage::Format_RGB16), true},
        {"the 257th colour in the last row", [&] {
             QImage image = colours(256, QImage::Format_RGB32, {256, 400});
             // The 256 colours before it have no green at all, so this one is new, and it sits in
             // the very last pixel. The encoder learns that the table does not suffice only after
             // going through everything else.
             image.setPixel(255, 399, qRgb(1, 2, 3));
             return image;
         }(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.image.isNull());
        // Asked directly only of pictures with 32 bits a pixel; the 16-bit one is converted before
        // its table is built further down.
        if (c.image.depth() == 32) {
            EXPECT_EQ(indexedImage(c.image).isNull(), !c.indexed);
        }
        std::vector<double> rows;
        const QByteArray png = encodePng(c.image, [&](double done) {
            rows.push_back(done);
            return true;
        });
        // The general entry point has to give the same bytes as the encoder called directly, with
        // or without progress.
        EXPECT_EQ(png, encodeImage(c.image, "PNG"));
        ASSERT_FALSE(rows.empty());
        // Starting over without the table must not send the reported share backwards.
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
        EXPECT_EQ(rows.back(), 1.0);
        QImage read;
        ASSERT_TRUE(read.loadFromData(png, "PNG"));
        EXPECT_EQ(read.format() == QImage::Format_Indexed8, c.indexed);
        // The plain way: the pixels as they are.
        QImage plain;
        ASSERT_TRUE(plain.loadFromData(
            [&] {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                EXPECT_TRUE(c.image.save(&buffer, "PNG"));
                return bytes;
            }(),
            "PNG"));
        ASSERT_EQ(read.size(), c.image.size());
        // The pictures read back may be indexed or plain, so they are brought to one format before
        // their pixels are compared.
        const QImage::Format common = QImage::Format_ARGB32;
        EXPECT_EQ(read.convertToFormat(common), plain.convertToFormat(common));
        EXPECT_EQ(read.convertToFormat(common), c.image.convertToFormat(common));
        // Qt's writer as it was called: the table where it fits at quality
        // 80, else the pixels at 60.
        const QImage indexed = indexedImage(c.image.convertToFormat(
            c.image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
        QByteArray before;
        QBuffer buffer(&before);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        // PNG loses nothing at any quality; the number only sets how hard the data is compressed,
        // and so affects the size compared below.
        writer.setQuality(indexed.isNull() ? 60 : 80);
        ASSERT_TRUE(writer.write(indexed.isNull() ? c.image : indexed));
        QImage old;
        ASSERT_TRUE(old.loadFromData(before, "PNG"));
        EXPECT_EQ(read.convertToFormat(common), old.convertToFormat(common));
        // Allows a tenth more than Qt's size plus 100 bytes. The fixed part matters for tiny
        // pictures: 70 bytes from Qt allow 177, where a tenth alone would allow only 77.
        EXPECT_LE(png.size(), before.size() * 11 / 10 + 100) << "Qt's: " << before.size();
    }
}
