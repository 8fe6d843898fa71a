// map2ps as a program, its pages rendered and read back by Ghostscript.
#include "export/EpsWriter.h"
#include "map/MapFile.h"
#include "support/Stars.h"
#include "support/TempDir.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

using namespace starloom;
using namespace starloom::test;

namespace {

// An exitCode of -1 stands for a program that did not start, crashed or ran out of time, so it is
// never mistaken for the 0 or 1 the tests expect.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

Finished run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Finished result;
    // Waits 10 seconds for the start and 60 for the end. On failure the result keeps its -1 and
    // its empty texts.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString q(const std::string& path) {
    return QString::fromStdString(path);
}

// STARLOOM_MAP2PS comes from the build and must be a string literal, as QStringLiteral requires.
Finished map2ps(QStringList arguments) {
    return run(QStringLiteral(STARLOOM_MAP2PS), arguments);
}

// The page as pixels, 1 px per pt at 72 dpi; Ghostscript must take it without
// a single complaint.
QImage render(const std::string& eps, const std::string& png, int dpi = 72) {
    // -dEPSCrop cuts the page to the file's bounding box, so the size of the image tells the size
    // of the paper.
    const Finished gs = run(QStringLiteral("gs"),
                       {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-dEPSCrop", "-sDEVICE=pnggray",
                        QStringLiteral("-r%1").arg(dpi), "-sOutputFile=" + q(png), q(eps)});
    EXPECT_EQ(gs.exitCode, 0) << "is Ghostscript (gs) installed?";
    EXPECT_EQ(gs.err, QString()) << gs.err.toStdString();
    EXPECT_EQ(gs.out, QString()) << gs.out.toStdString();
    return QImage(q(png));
}

// Ghostscript writes the page's words to standard output, which is why -q has to keep its own
// messages away.
QString text(const std::string& eps) {
    const Finished gs = run(QStringLiteral("gs"), {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q",
                                              "-sDEVICE=txtwrite", "-sOutputFile=-", q(eps)});
    EXPECT_EQ(gs.exitCode, 0);
    EXPECT_EQ(gs.err, QString()) << gs.err.toStdString();
    return gs.out;
}

bool dark(const QImage& image, double x, double y) {
    // Any pixel of the dot's centre.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
            if (image.valid(p) && qGray(image.pixel(p)) < 128)
                return true;
        }
    return false;
}

// Stars on a 3 x 3 lattice, numbered like the keypad, without names.
std::vector<TStars> lattice() {
    // The index is 3 * row + column, one less than the keypad number. Row 0 has the smallest y and
    // lies at the bottom of the page, so index 6 at (1000, 3000) is key 7. Without names, only
    // dots darken the page.
    std::vector<TStars> stars;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            stars.push_back(star(1000 + 1000 * column, 1000 + 1000 * row, 1 + column, ""));
    return stars;
}

class Map2Ps : public ::testing::Test {
protected:
    TempDir dir;
    // Returns the path without ".map", the form in which map2ps takes it.
    std::string map(const std::string& name, const std::string& header,
                    const std::vector<TStars>& stars) {
        writeMapFile(dir.file(name + ".map"), header, stars);
        return dir.file(name);
    }
};

} // namespace

TEST_F(Map2Ps, StarsLandWhereThePageSaysAndNowhereElse) {
    const std::vector<TStars> stars = lattice();
    const std::string base = map("lattice", "", stars);
    struct Case {
        QString region;
        std::optional<RegionKind> kind;
        int cell;
        std::vector<int> shown; // indices into the lattice
    };
    // Each region must show exactly the listed stars. For -q9, a padding of 20 ly on one side and
    // 50 on the other puts the middle at (980 + 3050) / 2 = 2015, so the stars at 2000 fall just
    // outside the upper right quarter.
    const Case cases[] = {
        {"", std::nullopt, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"-n7", RegionKind::Ninth, 7, {6}},
        {"-n2", RegionKind::Ninth, 2, {1}},
        {"-q5", RegionKind::Quarter, 5, {4}},
        // The padding is wider above and right: the centre row and column stay out.
        {"-q9", RegionKind::Quarter, 9, {8}},
    };
    for (const Case& c : cases) {
        QStringList arguments{"-a4"};
        if (!c.region.isEmpty())
            arguments << c.region;
        arguments << "-p7" << q(base);
        const Finished done = map2ps(arguments);
        ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
        // Cell 0 means the whole map and adds no digit; cell 7 gives "lattice7.eps".
        const std::string eps = base + (c.cell ? std::to_string(c.cell) : "") + ".eps";
        ASSERT_TRUE(std::filesystem::exists(eps)) << eps;
        const QImage page = render(eps, dir.file("page.png"));
        // A4 in points, at one pixel each.
        ASSERT_EQ(page.size(), QSize(595, 842));

        // These options must match the command line above, or the expected places would not be
        // those on the page. The paper is left at its default, which therefore has to be A4.
        EpsOptions options;
        options.regionKind = c.kind;
        options.cell = c.cell;
        const PageGeometry g = pageGeometry(printBounds(stars).bounds, false, options);
        // Shown stars are dots at their place; the others, and the points
        // between neighbours, stay white.
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), int(i)) != c.shown.end();
            // Page coordinates start at the bottom and image rows at the top, hence 842 minus y.
            const double x = g.toX(stars[i].x), y = 842 - g.toY(stars[i].y);
            // Off the page or too close to its edge to be judged. No star that should be shown may
            // end up here.
            if (x < 2 || y < 2 || x > 592 || y > 839) {
                EXPECT_FALSE(shown);
                continue;
            }
            EXPECT_EQ(dark(page, x, y), shown) << c.region.toStdString() << " star " << i;
            // Half a lattice step on in both directions, between four stars. If that lies off the
            // image, dark() finds no valid pixel and returns false.
            EXPECT_FALSE(dark(page, g.toX(stars[i].x + 500), 842 - g.toY(stars[i].y + 500)));
        }
    }
}

TEST_F(Map2Ps, PaperSizes) {
    const std::string base = map("lattice", "Paper", lattice());
    for (int paper = 0; paper <= 6; ++paper) {
        const Finished done = map2ps({QStringLiteral("-a%1").arg(paper), "-p7", "-l", "-g500", q(base)});
        ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
        // 9 dpi is one pixel for 8 pt, which keeps even A0 small. A4 comes to about 74 x 105
        // pixels, and the tolerance of 1 covers the rounding.
        const QImage page = render(base + ".eps", dir.file("page.png"), 9);
        const PaperSize size = dinPaper(paper);
        EXPECT_NEAR(page.width(), size.width / 8.0, 1.0) << paper;
        EXPECT_NEAR(page.height(), size.height / 8.0, 1.0) << paper;
        // The grid's lines carry their ly.
        const QString words = text(base + ".eps");
        // With -g500 these are multiples of the grid step inside the lattice's range.
        for (const char* label : {"1000", "1500", "2500", "3000"})
            EXPECT_TRUE(words.contains(label)) << paper << " " << label;
    }
}

TEST_F(Map2Ps, NamesComeOutAsThemselves) {
    // Windows-1252 bytes: é, ß, €, and names that would break a string.
    const std::vector<std::string> names = {"Caf\xE9",   "Stra\xDF" "e",  "\x80uro",
                                            "a(b)c\\d",  ")) showpage (", "%%EOF",
                                            "(",         "\\",            "Ellipsis\x85"};
    const std::vector<std::string> expected = {"Café",     "Straße",        "€uro",
                                               "a(b)c\\d", ")) showpage (", "%%EOF",
                                               "(",        "\\",            "Ellipsis…"};
    std::vector<TStars> stars;
    // The stars stand in a column 400 ly apart, so that their names do not run into each other.
    for (std::size_t i = 0; i < names.size(); ++i)
        stars.push_back(star(1000, 1000 + 400 * static_cast<int>(i), 1, names[i]));
    const std::string base = map("names", "Map (1) \xE9", stars);
    for (const QString& legend : {QString(), QStringLiteral("-l")}) {
        QStringList arguments{"-a4", "-p9"};
        if (!legend.isEmpty())
            arguments << legend;
        const Finished done = map2ps(arguments << q(base));
        ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
        // Called for its checks alone: Ghostscript must accept the page without any output.
        render(base + ".eps", dir.file("names.png"));
        const QString page = text(base + ".eps");
        EXPECT_TRUE(page.contains(QStringLiteral("Map (1) é"))) << page.toStdString();
        for (const std::string& name : expected)
            EXPECT_TRUE(page.contains(QString::fromStdString(name)))
                << name << " in " << page.toStdString();
        // The legend's words appear exactly when -l was given.
        EXPECT_EQ(page.contains(QStringLiteral("star-heat")), !legend.isEmpty());
    }
}

TEST_F(Map2Ps, FailuresExitOneWithOneLineAndNoPage) {
    // The opening words of a map file, followed by bytes that make no map.
    dir.write("broken.map", std::string("VGA Planets 4 Map File ") + std::string(100, 'x'));
    const std::string good = map("good", "", lattice());
    struct Case {
        QStringList arguments;
        std::string eps;
    };
    // Each case names the page that would have been written, so -q0 looks for "good0.eps". Without
    // arguments there is no such name, and that check is skipped.
    const Case cases[] = {
        {{q(dir.file("broken"))}, dir.file("broken.eps")},
        {{q(dir.file("missing"))}, dir.file("missing.eps")},
        {{"-gabc", q(good)}, good + ".eps"},
        {{"-a9", q(good)}, good + ".eps"},
        {{"-q0", q(good)}, good + "0.eps"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const Finished done = map2ps(c.arguments);
        // Exactly 1: a crash would give -1 through run().
        EXPECT_EQ(done.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(done.err.startsWith("map2ps: ")) << done.err.toStdString();
        // One line break means one line of message, and standard output stays empty.
        EXPECT_EQ(done.err.count('\n'), 1) << done.err.toStdString();
        EXPECT_EQ(done.out, QString());
        if (!c.eps.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.eps)) << c.eps;
        }
    }
}

TEST_F(Map2Ps, HelpPrintsTheUsageAndReadsNoMap) {
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"-a4", "--help"}}) {
        // No map is named in any of these calls, yet the exit code is 0: help comes before the
        // check for a missing map.
        const Finished done = map2ps(arguments);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(done.exitCode, 0) << what << ": " << done.err.toStdString();
        EXPECT_TRUE(done.out.startsWith("usage: map2ps ")) << done.out.toStdString();
        EXPECT_TRUE(done.out.contains("-gN")) << done.out.toStdString();
        EXPECT_EQ(done.err, QString()) << what;
    }
}

TEST_F(Map2Ps, AMapWithoutStarsIsAPageWithItsTitle) {
    const std::string base = map("empty", "Nothing here", {});
    // Legend and grid are asked for as well, so both must cope with a map that has no stars to
    // take its extent from.
    const Finished done = map2ps({"-a4", "-p7", "-l", "-g250", q(base)});
    ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
    // Fails if Ghostscript complains about the empty page.
    render(base + ".eps", dir.file("empty.png"));
    EXPECT_TRUE(text(base + ".eps").contains(QStringLiteral("Nothing here")));
}
