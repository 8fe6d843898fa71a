// The PostScript pages as Ghostscript draws them: every star's name stays on
// the paper, and the grid's labels stand clear of the names.
#include "export/EpsWriter.h"
#include "support/Stars.h"
#include "support/TempDir.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>

using namespace starloom;
using namespace starloom::test;

namespace {

QString ghostscript() {
    return QStandardPaths::findExecutable("gs");
}

// Ghostscript's output for the EPS in `file` with `arguments`.
QByteArray runGs(const QStringList& arguments, const std::string& file) {
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start(ghostscript(), QStringList{"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q"} + arguments +
                                QStringList{QString::fromStdString(file)});
    EXPECT_TRUE(gs.waitForFinished(120000));
    EXPECT_EQ(gs.exitCode(), 0);
    return gs.readAll();
}

// The prolog as it stands and the page's lines that `keep` takes.
std::string filtered(const std::string& eps, const std::function<bool(const std::string&)>& keep) {
    std::istringstream in(eps);
    std::string out;
    bool page = false;
    for (std::string line; std::getline(in, line);) {
        if (!page || keep(line))
            out += line + "\n";
        page = page || line.starts_with("%%Page:");
    }
    return out;
}

// A number at a grid line: "(250) x y CL", or drawn straight with "show".
bool isGridLabel(const std::string& line) {
    static const std::regex plain(R"(.* moveto \([0-9]+\) show)");
    return line.ends_with(" CL") || line.ends_with(" RL") || std::regex_match(line, plain);
}

bool isStar(const std::string& line) {
    return line.ends_with(" D") || line.ends_with(" L") || line.ends_with(" G");
}

// Neither the title, the legend, the grid's lines nor the frame.
bool isFurniture(const std::string& line) {
    return line.ends_with(" T") || line.find(" show") != std::string::npos ||
           line.find("stroke") != std::string::npos;
}

// Where the page is inked, as a picture of `dpi` dots per inch.
QImage inked(const std::string& path, int dpi) {
    const std::string png = path + ".png";
    runGs({"-sDEVICE=pnggray", "-r" + QString::number(dpi), "-sOutputFile=" + QString::fromStdString(png)},
          path);
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_Grayscale8);
}

struct Page {
    EpsOptions options;
};

std::vector<TStars> edgeStars() {
    const std::string longName = "A very long name that runs off the paper";
    std::vector<TStars> stars;
    // Names along the bottom and the left, where the grid's labels go, and
    // long ones at the right edge.
    for (int i = 0; i <= 20; ++i) {
        stars.push_back(star(1000 + i * 1400, 1000, 1 + i, "Bottom " + std::to_string(i)));
        stars.push_back(star(1000, 1000 + i * 1400, 1 + i, "Left " + std::to_string(i)));
        stars.push_back(star(29000, 1000 + i * 1400, 1 + i, longName));
    }
    return stars;
}

std::vector<Page> pages() {
    std::vector<Page> list;
    for (int paper : {0, 4, 6})
        for (bool legend : {false, true})
            for (int grid : {0, 250, 2500}) {
                EpsOptions o;
                o.paper = paper;
                o.legend = legend;
                o.grid = grid;
                o.fontSize = paper == 6 ? 9 : 7;
                list.push_back({o});
            }
    return list;
}

std::string describe(const EpsOptions& o) {
    return "A" + std::to_string(o.paper) + (o.legend ? " legend" : "") + " grid " +
           std::to_string(o.grid) + " font " + std::to_string(static_cast<int>(o.fontSize));
}

} // namespace

TEST(EpsPage, EveryNameStaysOnThePaper) {
    if (ghostscript().isEmpty())
        GTEST_SKIP() << "needs Ghostscript (gs)";
    TempDir dir;
    const std::vector<TStars> stars = edgeStars();
    for (const Page& page : pages()) {
        const std::string eps = writeEps("Edges", stars, page.options);
        // Without the white paper, what the page draws shows its own bounds.
        const std::string marks =
            filtered(eps, [](const std::string& line) { return line.find(" rectfill") == std::string::npos; });
        const std::string file = dir.write("marks.eps", marks);
        const QByteArray bbox = runGs({"-sDEVICE=bbox"}, file);
        double x0, y0, x1, y1;
        const auto at = bbox.indexOf("%%HiResBoundingBox:");
        ASSERT_GE(at, 0) << bbox.toStdString();
        ASSERT_EQ(std::sscanf(bbox.constData() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
        EXPECT_GE(x0, 0) << describe(page.options);
        EXPECT_GE(y0, 0) << describe(page.options);
        // Landscape or portrait, the page's own box.
        const std::string box = eps.substr(eps.find("%%BoundingBox: 0 0 ") + 19);
        int w = 0, h = 0;
        std::sscanf(box.c_str(), "%d %d", &w, &h);
        EXPECT_LE(x1, w) << describe(page.options);
        EXPECT_LE(y1, h) << describe(page.options);
    }
}

TEST(EpsPage, GridLabelsStandClearOfTheNames) {
    if (ghostscript().isEmpty())
        GTEST_SKIP() << "needs Ghostscript (gs)";
    TempDir dir;
    const std::vector<TStars> stars = edgeStars();
    for (const Page& page : pages()) {
        if (page.options.grid == 0 || page.options.paper == 0)
            continue;
        const std::string eps = writeEps("Edges", stars, page.options);
        // The stars with their names and letters alone, and the labels alone.
        const QImage names = inked(dir.write("names.eps", filtered(eps, [](const std::string& line) {
            return !isGridLabel(line) && !isFurniture(line);
        })), 150);
        const QImage labels = inked(dir.write("labels.eps", filtered(eps, [](const std::string& line) {
            return isGridLabel(line) || (!isStar(line) && !isFurniture(line));
        })), 150);
        ASSERT_EQ(names.size(), labels.size());
        int labelInk = 0;
        int touching = 0;
        for (int y = 1; y + 1 < names.height(); ++y)
            for (int x = 1; x + 1 < names.width(); ++x) {
                if (qGray(labels.pixel(x, y)) > 200)
                    continue;
                ++labelInk;
                // A label's ink with a name's ink on it or right beside it.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (qGray(names.pixel(x + dx, y + dy)) < 128)
                            ++touching;
            }
        EXPECT_GT(labelInk, 0) << describe(page.options);
        EXPECT_EQ(touching, 0) << describe(page.options);
    }
}
