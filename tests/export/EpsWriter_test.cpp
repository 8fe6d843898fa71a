/*
 * Tests the EPS writer from its small parts up to whole pages. Paper sizes, string escapes, glyph
 * names and Greek letters are checked directly, and the page geometry through printBounds and
 * pageGeometry. The remaining tests call writeEps and search the returned text, so they depend on
 * the exact spelling of its operators but need no PostScript interpreter.
 */
#include "export/EpsWriter.h"

#include "util/Errors.h"
#include "util/Text.h"

#include "support/Stars.h"

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

namespace {

// Returns what stands between the 15-character key and the end of its line. The key must be
// present, as the result of find is used unchecked.
std::string boundingBox(const std::string& eps) {
    const auto from = eps.find("%%BoundingBox: ");
    return eps.substr(from + 15, eps.find('\n', from) - from - 15);
}

// Occurrences in the page, after the prolog.
int count(const std::string& eps, const std::string& what) {
    const std::string text = eps.substr(eps.find("%%Page:"));
    int n = 0;
    // Moving on by one character, not by the length of the match, also counts overlapping matches.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Sizes are in whole points, 1/72 inch, with the short side first. Neighbouring sizes share a
// side: A3's short side, 842, is A4's long side.
TEST(EpsWriter, DinPaperSizes) {
    const std::pair<int, PaperSize> cases[] = {{0, {2384, 3370}}, {1, {1684, 2384}},
                                               {3, {842, 1191}},  {4, {595, 842}},
                                               {5, {420, 595}},   {6, {298, 420}}};
    for (const auto& [n, size] : cases)
        EXPECT_EQ(dinPaper(n), size) << "A" << n;
}

TEST(EpsWriter, PsStrings) {
    // Parentheses and backslashes get a backslash, and bytes outside printable ASCII become three
    // octal digits: 0xE9 is 351 in octal. The explicit length 5 keeps the zero byte inside the
    // string instead of ending it there.
    const std::pair<std::string, std::string> cases[] = {
        {"Vega", "(Vega)"},
        {"a(b)c", "(a\\(b\\)c)"},
        {")) show (", "(\\)\\) show \\()"},
        {"back\\slash", "(back\\\\slash)"},
        {"Caf\xE9", "(Caf\\351)"},
        {"\x80", "(\\200)"},
        {std::string("nul\0x", 5), "(nul\\000x)"},
        {"line\nbreak", "(line\\012break)"},
        {"%not a comment", "(%not a comment)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(psString(in), out) << in;
}

TEST(EpsWriter, WindowsCodePageGlyphs) {
    // Each byte's glyph is the character the code page gives it.
    const std::pair<unsigned char, const char*> cases[] = {
        {'A', "A"},         {'\'', "quotesingle"}, {'`', "grave"},        {0x80, "Euro"},
        {0x8A, "Scaron"},   {0x93, "quotedblleft"}, {0x9F, "Ydieresis"},  {0xA0, "space"},
        {0xC4, "Adieresis"}, {0xDF, "germandbls"},  {0xE9, "eacute"},     {0xFF, "ydieresis"},
        {0x81, ".notdef"},  {0x10, ".notdef"}};
    for (const auto& [byte, glyph] : cases)
        EXPECT_STREQ(kWinAnsiGlyphs[byte], glyph) << int(byte);
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_STRNE(kWinAnsiGlyphs[static_cast<std::size_t>(byte)], ".notdef") << byte;
}

TEST(EpsWriter, GreekLetters) {
    // The results are character codes of the Symbol font, where q draws theta, the eighth Greek
    // letter, and f draws phi, the twenty-first. Numbers outside 1 to 21 give the zero character.
    EXPECT_EQ(greekLetter(1), 'a');
    EXPECT_EQ(greekLetter(3), 'g');
    EXPECT_EQ(greekLetter(8), 'q');
    EXPECT_EQ(greekLetter(21), 'f');
    EXPECT_EQ(greekLetter(0), '\0');
    EXPECT_EQ(greekLetter(22), '\0');
}

TEST(EpsWriter, OrientationFollowsTheRegion) {
    struct Case {
        const char* what;
        std::vector<TStars> stars;
        EpsOptions options;
        bool landscape;
        std::string box;
    };
    EpsOptions a3;
    a3.paper = 3;
    EpsOptions quarter;
    quarter.regionKind = RegionKind::Quarter;
    quarter.cell = 1;
    const std::vector<TStars> wide{star(0, 0, 1, ""), star(3000, 1000, 1, "")};
    const std::vector<TStars> tall{star(0, 0, 1, ""), star(1000, 3000, 1, "")};
    // The longer side of the star area picks the orientation: 3000 by 1000 ly turns A4 to 842 by
    // 595. Without stars neither side is longer and the page stays upright.
    const Case cases[] = {
        {"wide", wide, {}, true, "0 0 842 595"},
        {"tall", tall, {}, false, "0 0 595 842"},
        {"wide on A3", wide, a3, true, "0 0 1191 842"},
        // A region is a square: portrait has the room.
        {"wide, a quarter", wide, quarter, false, "0 0 595 842"},
        {"no stars", {}, {}, false, "0 0 595 842"},
    };
    for (const Case& c : cases) {
        const std::string eps = writeEps("", c.stars, c.options);
        // The header is 23 characters long and has to be the very start of the output.
        EXPECT_EQ(eps.substr(0, 23), "%!PS-Adobe-3.0 EPSF-3.0") << c.what;
        EXPECT_EQ(boundingBox(eps), c.box) << c.what;
        EXPECT_EQ(eps.find("%%Orientation: Landscape") != std::string::npos, c.landscape)
            << c.what;
    }
}

TEST(EpsWriter, RegionFitsThePaperWithAMargin) {
    const std::vector<TStars> stars{star(100, 100, 1, ""), star(1100, 1100, 1, "")};
    for (int paper = 0; paper <= 6; ++paper)
        for (const bool legend : {false, true}) {
            EpsOptions options;
            options.paper = paper;
            options.legend = legend;
            const PrintBoundsResult found = printBounds(stars);
            const PageGeometry g = pageGeometry(found.bounds, true, options);
            // The margin is a twentieth of the shorter side, on A4 595 * 0.05 = 29.75; the 0.01
            // absorbs floating-point error.
            const double margin = std::min(g.paper.width, g.paper.height) * 0.05 - 0.01;
            const double left = g.toX(g.region.left), right = g.toX(g.region.right);
            // y grows upwards on the page, so from the bottom come the margin, legendTop, the
            // region and the title's baseline.
            const double bottom = g.toY(g.region.bottom), top = g.toY(g.region.top);
            EXPECT_GE(left, margin);
            EXPECT_LE(right, g.paper.width - margin);
            EXPECT_GE(bottom, g.legendTop);
            EXPECT_GE(g.legendTop, margin);
            EXPECT_LT(top, g.titleBaseline);
            // It fills the paper in one direction at least.
            EXPECT_TRUE(right - left > g.paper.width * 0.85 || top - bottom > g.paper.height * 0.7)
                << paper;
        }
}

TEST(EpsWriter, RegionShowsOnlyItsStars) {
    // A star in each ninth of the square around them.
    std::vector<TStars> stars;
    // Names follow the cell numbers, counted along x first and then up in y: column 1, row 1 gives
    // 1 + 1 + 3 = 5, so S5 is the middle star.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            stars.push_back(star(1000 + 1000 * column, 1000 + 1000 * row, 1,
                                 "S" + std::to_string(1 + column + 3 * row)));
    for (int cell = 1; cell <= 9; ++cell) {
        EpsOptions options;
        options.regionKind = RegionKind::Ninth;
        options.cell = cell;
        const std::string eps = writeEps("", stars, options);
        for (int other = 1; other <= 9; ++other)
            EXPECT_EQ(count(eps, "(S" + std::to_string(other) + ")"), other == cell ? 1 : 0)
                << "cell " << cell << " star " << other;
    }
    EpsOptions centre;
    centre.regionKind = RegionKind::Quarter;
    centre.cell = 5;
    const std::string eps = writeEps("", stars, centre);
    EXPECT_EQ(count(eps, "(S5)"), 1);
    EXPECT_EQ(count(eps, "(S1)"), 0);
    // A single dot shows that the other seven stars are left out too, not just S1.
    EXPECT_EQ(count(eps, " D"), 1);
}

TEST(EpsWriter, NamesTitleLegendAndGrid) {
    // One name is padded to 40 characters, one holds a parenthesis that needs escaping, and the
    // last star has neither a name nor a star-heat.
    const std::vector<TStars> stars{star(0, 0, 1, "Alpha" + std::string(35, ' ')),
                                    star(500, 500, 21, "B(ad"), star(900, 100, 0, "")};
    EpsOptions options;
    const std::string plain = writeEps("  My map  ", stars, options);
    EXPECT_NE(plain.find("(My map) T"), std::string::npos);
    EXPECT_NE(plain.find("(Alpha) "), std::string::npos); // without its padding
    EXPECT_NE(plain.find("(B\\(ad) "), std::string::npos);
    EXPECT_EQ(count(plain, " D"), 3);
    // The nameless star gets a dot but no label. The newline ties the match to an operator at the
    // end of a line.
    EXPECT_EQ(count(plain, " L\n"), 2);
    EXPECT_EQ(count(plain, " G\n"), 0);
    EXPECT_EQ(plain.find("rlineto stroke"), std::string::npos);

    options.legend = true;
    options.grid = 250;
    const std::string full = writeEps("", stars, options);
    EXPECT_EQ(full.find(") T\n"), std::string::npos);
    EXPECT_NE(full.find("(a) "), std::string::npos);
    EXPECT_NE(full.find("(f) "), std::string::npos);
    EXPECT_EQ(count(full, " G\n"), 2); // star-heat 0 has no letter
    EXPECT_NE(full.find("star-heat"), std::string::npos);
    // Lines at 0, 250, 500, 750 across x (-20..950) and 0..500 across y (-20..550).
    EXPECT_EQ(count(full, "rlineto stroke"), 4 + 3);
}

TEST(EpsWriter, TooFineAGridIsRefused) {
    EpsOptions options;
    options.grid = 1;
    // Spacing 1 over 20000 ly would take about 20000 lines and is refused, while about 5000 lines
    // still pass.
    EXPECT_THROW(writeEps("", {star(0, 0, 1, ""), star(20000, 0, 1, "")}, options),
                 ConversionError);
    EXPECT_NO_THROW(writeEps("", {star(0, 0, 1, ""), star(5000, 0, 1, "")}, options));
}

TEST(EpsWriter, SevenBitClean) {
    std::string every;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int byte = 1; byte < 256; ++byte)
        every += static_cast<char>(byte);
    const std::string eps = writeEps(every, {star(0, 0, 1, every)}, {});
    // The test holds whether char is signed or not: a high byte is either negative or at least
    // 0x80 and fails one of the two comparisons.
    for (const char c : eps)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(static_cast<unsigned char>(c));
}
