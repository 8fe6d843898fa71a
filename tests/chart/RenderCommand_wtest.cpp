/*
 * Takes the render command from its argument list to the written picture. Arguments become a
 * RenderRequest first, and the option checks stop there without drawing. The other tests fill in a
 * request themselves, run it on a small map in a temporary directory and read the output file
 * back. What they read is compared with the format named, with a grab of the MapChart widget, or
 * with another run of the same request. One request is often reused with a few fields changed, so
 * settings made earlier in a test still hold for its later runs.
 */
#include "chart/MapChart.h"
#include "chart/RenderCommand.h"
#include "map/MapFile.h"
#include "util/Errors.h"
#include "util/Files.h"

#include "ChartTestSupport.h"
#include "support/TempDir.h"

#include <QCommandLineParser>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

namespace {

// The options must be registered before parsing, or the parser would reject them as unknown. It
// also takes the first argument for the program's name, so one is put in front. Its own errors are
// rethrown as ConversionError, the type renderRequest's refusals have too, so callers expect a
// single type.
RenderRequest parse(QStringList args) {
    QCommandLineParser parser;
    addRenderOptions(parser);
    args.prepend(QStringLiteral("starloom"));
    if (!parser.parse(args))
        throw ConversionError(parser.errorText().toStdString());
    return renderRequest(parser);
}

} // namespace

TEST(RenderCommand, Options) {
    // With no options given, the view stays unset rather than holding some default position.
    const RenderRequest plain = parse({"--render", "in.map", "out.png"});
    EXPECT_EQ(plain.in, "in.map");
    EXPECT_EQ(plain.out, "out.png");
    EXPECT_EQ(std::make_pair(plain.width, plain.height), std::make_pair(815, 650));
    EXPECT_EQ(plain.zoom, 1);
    EXPECT_FALSE(plain.view);
    EXPECT_EQ(plain.options, ChartOptions());

    // The view's value starts with a minus sign and still counts as the value of --view, not as
    // another option.
    const RenderRequest all =
        parse({"--render", "in.map", "out.png", "--size", "400x300", "--zoom", "1000", "--view",
               "-5,30000", "--names", "--ids", "--temperatures", "--no-grid", "--grid", "250",
               "--snap", "center"});
    EXPECT_EQ(std::make_pair(all.width, all.height), std::make_pair(400, 300));
    EXPECT_EQ(all.zoom, 1000);
    EXPECT_EQ(all.view, std::make_pair(-5, 30000));
    EXPECT_TRUE(all.options.names && all.options.ids && all.options.temperatures);
    EXPECT_FALSE(all.options.showGrid);
    EXPECT_EQ(all.options.gridSize, 250);
    EXPECT_EQ(all.options.gridOrigin, GridOrigin::ScreenCenter);
    EXPECT_TRUE(all.options.namesThatFit) << "--names places the names that fit";
    const RenderRequest every = parse({"--render", "in.map", "out.png", "--all-names"});
    EXPECT_TRUE(every.options.names);
    EXPECT_FALSE(every.options.namesThatFit);
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_EQ(parse({"--render", "in.map", "out.png", "--scale", "1.5"}).scale, 1.5);
    EXPECT_EQ(plain.style, ChartStyle::Screen);
    EXPECT_EQ(parse({"--render", "in.map", "out.png", "--style", "paper"}).style, ChartStyle::Paper);
    EXPECT_EQ(parse({"--render", "in.map", "out.png", "--style", "screen"}).style,
              ChartStyle::Screen);

    // Several rows sit just past a limit: zooms 1 and 1000 are accepted above, 0 and 1001 are
    // refused here. "nan" needs a row of its own because it compares false with both bounds of a
    // range. Style names are case-sensitive, so "Paper" fails where "paper" passes. The last row
    // asks for 5000 * 4 = 20000 pixels across.
    const QStringList wrong[] = {
        {"--render", "in.map"},
        {"--render", "in.map", "out.png", "--zoom", "0"},
        {"--render", "in.map", "out.png", "--zoom", "1001"},
        {"--render", "in.map", "out.png", "--zoom", "x"},
        {"--render", "in.map", "out.png", "--size", "800"},
        {"--render", "in.map", "out.png", "--size", "0x10"},
        {"--render", "in.map", "out.png", "--size", "100000x10"},
        {"--render", "in.map", "out.png", "--view", "1;2"},
        {"--render", "in.map", "out.png", "--grid", "300"},
        {"--render", "in.map", "out.png", "--snap", "selection"},
        {"--render", "in.map", "out.xyz"},
        {"--render", "in.map", "out"},
        {"--render", "in.map", "out.png", "--scale", "0.5"},
        {"--render", "in.map", "out.png", "--scale", "4.5"},
        {"--render", "in.map", "out.png", "--scale", "nan"},
        {"--render", "in.map", "out.png", "--scale", "2x"},
        {"--render", "in.map", "out.png", "--style", "ink"},
        {"--render", "in.map", "out.png", "--style", "Paper"},
        {"--render", "in.map", "out.png", "--scale", "4", "--size", "5000x100"},
    };
    for (const QStringList& args : wrong)
        EXPECT_THROW(parse(args), ConversionError) << args.join(' ').toStdString();
    // A part of an argument that is wrong is shown within the whole argument.
    for (const char* size : {"10x", "x10", "10xq"}) {
        // EXPECT_THROW would not let the message be read, hence the try block; the failure after
        // parse is reached only if nothing was thrown.
        try {
            parse({"--render", "in.map", "out.png", "--size", size});
            ADD_FAILURE() << size;
        } catch (const ConversionError& e) {
            // The quotes are part of the search, so for "10x" a message quoting just the "x" would
            // not match.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + size + "\""),
                      std::string::npos)
                << e.what();
        }
    }
    // The extension's case does not matter, unlike that of a style name. Only the request is
    // built, so no such files need exist.
    for (const char* out : {"out.PNG", "out.jpg", "out.jpeg", "out.bmp", "out.pdf", "out.svg"})
        EXPECT_NO_THROW(parse({"--render", "in.map", out})) << out;
}

TEST(RenderCommand, WritesTheFormatItsExtensionNames) {
    TempDir dir;
    const std::string in = dir.file("in.map");
    // A map without stars is enough here, and it must still give a picture of full size.
    writeMapFile(in, "h", {});
    for (const char* format : {"png", "jpg", "bmp"}) {
        RenderRequest request;
        request.in = in;
        request.out = dir.file(std::string("out.") + format);
        runRender(request);
        QImageReader reader(QString::fromStdString(request.out));
        // Otherwise the reader could go by the extension, and a PNG saved under the name out.jpg
        // might pass.
        reader.setDecideFormatFromContent(true);
        // Qt reports the format of a .jpg file as "jpeg".
        const QByteArray expected = format == std::string("jpg") ? "jpeg" : format;
        EXPECT_EQ(reader.format(), expected) << format;
        EXPECT_EQ(reader.size(), QSize(815, 650)) << format;
    }
}

TEST(RenderCommand, DrawsWhatTheChartShowsAfterOpening) {
    TempDir dir;
    const std::vector<TStars> stars{star(1000, 1000, 3, "A"), star(4000, 2000, 18, "B"),
                                    star(2500, 4000, 11, "C")};
    writeMapFile(dir.file("in.txt"), "Render", stars);
    RenderRequest request;
    request.in = dir.file("in.txt");
    request.out = dir.file("out.png");
    request.zoom = 2;
    request.options.names = true;
    request.options.temperatures = true;
    runRender(request);

    StarMap map = mapOf(stars);
    map.resetMapState();
    // Set after resetMapState, so the reset cannot undo it; it has to equal the zoom in the
    // request.
    map.zoom = 2;
    MapChart chart(map);
    chart.resize(815, 650);
    chart.setOptions(request.options);
    // Images of different formats compare as unequal, so both sides are brought to RGB32 first.
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage written(QString::fromStdString(request.out));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), shown);

    request.in = dir.file("missing.txt");
    EXPECT_THROW(runRender(request), IoError);
}

TEST(RenderCommand, ScaleGivesTheChartAtThatPixelRatio) {
    TempDir dir;
    writeMapFile(dir.file("in.txt"), "Scaled",
                 {star(1000, 1000, 3, "A"), star(4000, 2000, 18, "B")});
    RenderRequest request;
    request.in = dir.file("in.txt");
    request.options.names = true;
    request.out = dir.file("plain.png");
    runRender(request);
    const std::string plain = readWholeFile(request.out);
    QSize plainSvg;
    struct Case {
        double scale;
        QSize size;
    };
    // Scale 1 has to come first, as it sets the plainSvg size the later cases are measured
    // against. Half pixels round up: 815 * 1.5 = 1222.5 gives 1223, while 650 * 1.5 is exactly
    // 975.
    for (const Case& c : {Case{1, {815, 650}}, Case{2, {1630, 1300}}, Case{1.5, {1223, 975}}}) {
        for (const char* format : {"png", "bmp"}) {
            request.scale = c.scale;
            request.out = dir.file(std::string("scaled.") + format);
            runRender(request);
            EXPECT_EQ(QImageReader(QString::fromStdString(request.out)).size(), c.size)
                << c.scale << " " << format;
        }
        // A drawing's size is read in its own units: F times that of scale 1.
        request.out = dir.file("scaled.svg");
        runRender(request);
        const QSize svg = QImageReader(QString::fromStdString(request.out)).size();
        if (c.scale == 1)
            plainSvg = svg;
        EXPECT_NEAR(svg.width(), plainSvg.width() * c.scale, 1) << c.scale;
        EXPECT_NEAR(svg.height(), plainSvg.height() * c.scale, 1) << c.scale;
        request.out = dir.file("scaled.png");
        runRender(request);
        if (c.scale == 1) {
            // An explicit scale of 1 gives the same bytes as a request that leaves the scale
            // alone.
            EXPECT_EQ(readWholeFile(request.out), plain);
        }
    }
}

TEST(RenderCommand, DrawsTheStartsOfASavedList) {
    TempDir dir;
    const std::vector<TStars> stars{star(1000, 1000, 3, "A"), star(4000, 2000, 18, "B"),
                                    star(2500, 4000, 11, "C")};
    writeMapFile(dir.file("in.txt"), "Starts", stars);
    // The name has a character outside ASCII, so the path must survive the conversion on its way
    // to the file. Ids count the stars from 1, which makes id 3 star C.
    writeFileAtomically(dir.file("Liste 星.csv"), "player,id\n1,3\n2,1\n");
    RenderRequest request;
    request.in = dir.file("in.txt");
    request.out = dir.file("plain.png");
    runRender(request);
    request.startsFile = dir.file("Liste 星.csv");
    request.out = dir.file("starts.png");
    runRender(request);
    const QImage plain(QString::fromStdString(dir.file("plain.png")));
    const QImage drawn(QString::fromStdString(request.out));
    ASSERT_EQ(plain.size(), drawn.size());
    // Player 1's ring, right of its home (star C), in player 1's colour.
    StarMap map = mapOf(stars);
    map.resetMapState();
    // The same size and map state as the render used, so that light years fall on the same pixels.
    const Viewport view = Viewport::of(map, 815, 650);
    const QColor ring = drawn.pixelColor(static_cast<int>(view.LyToPx(2500, false)) + 9,
                                         static_cast<int>(view.LyToPx(4000, true)));
    // Colours are indexed from 0, players from 1.
    const Rgb first = playerColor(0);
    EXPECT_NEAR(ring.red(), first.r, 60);
    EXPECT_NEAR(ring.green(), first.g, 60);
    EXPECT_NEAR(ring.blue(), first.b, 60);
    EXPECT_NE(plain, drawn);

    writeFileAtomically(dir.file("bad.csv"), "player,id\n1,4\n");
    request.startsFile = dir.file("bad.csv");
    try {
        runRender(request);
        ADD_FAILURE() << "not refused";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.csv: line 2"), std::string::npos) << e.what();
    }
}
