/*
 * Checks the state behind the map2ps dialog: which region is picked on the preview, where the
 * stars lie in it, and which arguments result. A RegionSelection holds the layout and the picked
 * cell; clicks change it, selectionCells gives its rectangles, and map2PsArguments and epsName
 * turn it into a command line and a file name. Cells are numbered like a keypad, with 7 at the top
 * left.
 */
#include "export/Map2PsJob.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

// Not divisible by 2 or 4, so rounding shows: the half is 151 and the quarter 75, while the third
// is exactly 101.
constexpr int kBox = 303;

TStars at(int x, int y) {
    TStars s;
    s.x = static_cast<std::uint16_t>(x);
    s.y = static_cast<std::uint16_t>(y);
    return s;
}

RegionSelection layout(char kind, int mode) {
    RegionSelection s;
    s.selectionKind = kind;
    s.quarterMode = mode;
    return s;
}

} // namespace

TEST(RegionSelection, RightClicksCycleAndClearTheCell) {
    RegionSelection s;
    // Starts from the default, 'q' with mode 1, and after five clicks is back there.
    const std::pair<char, int> expected[] = {{'q', 2}, {'q', 3}, {'q', 4}, {'n', 1}, {'q', 1}};
    for (const auto& [kind, mode] : expected) {
        // Set again on each round, so that every click has a cell to clear.
        s.selectedCell = 5;
        s.nextLayout();
        EXPECT_EQ(s.selectionKind, kind);
        EXPECT_EQ(s.quarterMode, mode);
        EXPECT_EQ(s.selectedCell, 0);
    }
}

TEST(RegionSelection, LeftClickPicks) {
    struct Case {
        char kind;
        int mode;
        int x, y;
        int before, after;
    };
    // The boundary pixel belongs to the cell on its left or above: 151 still picks cell 7, 152
    // picks cell 3. Modes 2 to 4 do not cover the whole box, and a click outside their cells keeps
    // the earlier choice.
    const Case cases[] = {
        {'q', 1, 10, 10, 0, 7},    {'q', 1, 200, 10, 0, 9},   {'q', 1, 10, 200, 0, 1},
        {'q', 1, 200, 200, 0, 3},  {'q', 1, 151, 151, 0, 7},  {'q', 1, 152, 152, 0, 3},
        {'q', 2, 75, 10, 0, 8},    {'q', 2, 227, 200, 0, 2},
        {'q', 2, 74, 10, 3, 3},    // left of W div 4: unchanged
        {'q', 2, 228, 200, 3, 3},  {'q', 3, 10, 75, 0, 4},    {'q', 3, 200, 227, 0, 6},
        {'q', 3, 10, 74, 1, 1},    {'q', 4, 151, 151, 0, 5},  {'q', 4, 74, 151, 2, 2},
        {'q', 4, 151, 228, 2, 2},  {'n', 1, 101, 202, 0, 4},  {'n', 1, 102, 203, 0, 2},
        {'n', 1, 0, 0, 0, 7},      {'n', 1, 302, 302, 0, 3},  {'n', 1, 150, 150, 0, 5},
    };
    for (const Case& c : cases) {
        RegionSelection s = layout(c.kind, c.mode);
        s.selectedCell = c.before;
        s.pick(c.x, c.y, kBox, kBox);
        EXPECT_EQ(s.selectedCell, c.after) << c.kind << c.mode << " at " << c.x << "," << c.y;
    }
}

TEST(RegionSelection, CellsOfEachLayout) {
    using Cells = std::vector<PreviewCell>;
    // Each cell is its number, then left, top, right and bottom, with y growing downwards.
    // Neighbours share an edge: cell 7 ends at 151, where cell 9 begins.
    EXPECT_EQ(selectionCells(layout('q', 1), kBox, kBox),
              (Cells{{1, 0, 151, 151, 303}, {3, 151, 151, 303, 303}, {7, 0, 0, 151, 151},
                     {9, 151, 0, 303, 151}}));
    EXPECT_EQ(selectionCells(layout('q', 2), kBox, kBox),
              (Cells{{2, 75, 151, 227, 303}, {8, 75, 0, 227, 151}}));
    EXPECT_EQ(selectionCells(layout('q', 3), kBox, kBox),
              (Cells{{4, 0, 75, 151, 227}, {6, 151, 75, 303, 227}}));
    EXPECT_EQ(selectionCells(layout('q', 4), kBox, kBox), (Cells{{5, 75, 75, 227, 227}}));
    const Cells ninths = selectionCells(layout('n', 1), kBox, kBox);
    ASSERT_EQ(ninths.size(), 9u);
    // The ninths are listed row by row from the top left, so the indices 0, 4 and 8 are the cells
    // 7, 5 and 3.
    EXPECT_EQ(ninths[0], (PreviewCell{7, 0, 0, 101, 101}));
    EXPECT_EQ(ninths[4], (PreviewCell{5, 101, 101, 202, 202}));
    EXPECT_EQ(ninths[8], (PreviewCell{3, 202, 202, 303, 303}));
}

TEST(Preview, BoundsAndLayout) {
    Preview p;
    p.load({at(1000, 1000), at(2000, 1500), at(1500, 3000)});
    // The padding is 20 ly below the smallest coordinate and 50 above the largest: 1000 - 20 = 980
    // and 3000 + 50 = 3050. Then come the centre, (980 + 2050) / 2 = 1515 and 2015, and the longer
    // side, 3050 - 980 = 2070.
    EXPECT_EQ(p.bounds, (PrintBounds{980, 980, 2050, 3050, 1515, 2015, 2070}));
    p.layoutPreview(kBox, kBox);
    EXPECT_EQ(p.previewVisible, (std::vector<std::int32_t>{0, 1, 2}));
    // The highest star near the top, the lowest near the bottom.
    EXPECT_EQ(p.previewStars[2].screenY, 7);
    // Map y grows upwards and screen y downwards: (3050 - 1000) * 303 / 2070 is about 300.
    EXPECT_EQ(p.previewStars[0].screenY, 300);
    EXPECT_LT(p.previewStars[0].screenX, p.previewStars[1].screenX);

    // One star: the padding alone, 70 ly.
    p.load({at(500, 500)});
    EXPECT_EQ(p.bounds.size, 70);
    p.layoutPreview(kBox, kBox);
    EXPECT_EQ(p.previewVisible.size(), 1u);

    // Loading no stars must also clear what the load before left behind.
    p.load({});
    p.layoutPreview(kBox, kBox);
    EXPECT_TRUE(p.previewStars.empty());
    EXPECT_TRUE(p.previewVisible.empty());
}

TEST(Map2PsJob, Arguments) {
    struct Case {
        const char* what;
        Map2PsSettings settings;
        RegionSelection selection;
        std::vector<std::string> expected;
    };
    RegionSelection q7;
    q7.selectedCell = 7;
    RegionSelection n5 = layout('n', 1);
    n5.selectedCell = 5;
    RegionSelection q5 = layout('q', 4);
    q5.selectedCell = 5;
    // The order is fixed: paper, region, font size, legend, grid, map. An empty grid leaves out
    // -g, whereas a grid that is no number is passed on as typed, for map2ps to refuse.
    const Case cases[] = {
        {"initial", {}, {}, {"-a4", "-p7", "-g250", "/maps/galaxy"}},
        {"empty grid", {"4", "7", "", false}, {}, {"-a4", "-p7", "/maps/galaxy"}},
        {"text grid", {"4", "7", "abc", false}, {}, {"-a4", "-p7", "-gabc", "/maps/galaxy"}},
        {"legend", {"3", "9", "100", true}, {}, {"-a3", "-p9", "-l", "-g100", "/maps/galaxy"}},
        {"quarter", {}, q7, {"-a4", "-q7", "-p7", "-g250", "/maps/galaxy"}},
        {"centre", {}, q5, {"-a4", "-q5", "-p7", "-g250", "/maps/galaxy"}},
        {"ninth", {}, n5, {"-a4", "-n5", "-p7", "-g250", "/maps/galaxy"}},
        {"all", {"0", "1", "20", true}, n5, {"-a0", "-n5", "-p1", "-l", "-g20", "/maps/galaxy"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map2PsArguments(c.settings, c.selection, "/maps/", "galaxy"), c.expected)
            << c.what;
    // Quarter 5 and ninth 5 share one file name.
    EXPECT_EQ(epsName("galaxy", q5), "galaxy5");
    EXPECT_EQ(epsName("galaxy", n5), "galaxy5");
    EXPECT_EQ(epsName("galaxy", {}), "galaxy");
}
