#include "chart/LabelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

using namespace starloom;

namespace starloom {
std::ostream& operator<<(std::ostream& os, LabelPlace p) {
    const char* names[] = {"Right", "Left", "Above", "Below", "None"};
    return os << names[static_cast<int>(p)];
}
} // namespace starloom

namespace {

constexpr std::int32_t kHeight = 13;

LabelStar at(std::int32_t x, std::int32_t y, std::int32_t width = 40, std::uint16_t type = 1,
             std::int32_t index = 0) {
    LabelStar s;
    s.x = x;
    s.y = y;
    s.width = width;
    s.starType = type;
    s.index = index;
    return s;
}

// Gives the stars ascending indices, as the chart lists them.
std::vector<LabelStar> numbered(std::vector<LabelStar> stars) {
    for (std::size_t n = 0; n < stars.size(); ++n)
        stars[n].index = static_cast<std::int32_t>(n);
    return stars;
}

struct Placed {
    LabelPlace place;
    LabelBox box;
};

std::vector<Placed> placed(LabelPlacement& placement, const std::vector<LabelStar>& stars,
                           std::int32_t radius) {
    std::vector<Placed> out;
    for (std::size_t n = 0; n < stars.size(); ++n) {
        const LabelPlace p = placement.places()[n];
        const LabelStar& s = stars[n];
        out.push_back({p, labelBox(p, s.x, s.y, radius, s.width, kHeight)});
    }
    return out;
}

// No shown label meets another shown label or any star's dot.
void expectClear(const std::vector<Placed>& labels, const std::vector<LabelStar>& stars,
                 const std::vector<LabelPoint>& others, std::int32_t radius) {
    for (std::size_t a = 0; a < labels.size(); ++a) {
        if (labels[a].place == LabelPlace::None)
            continue;
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(labels[b].place != LabelPlace::None && labels[a].box.meets(labels[b].box))
                << "labels " << a << " and " << b;
        for (const LabelStar& s : stars)
            EXPECT_FALSE(labels[a].box.meets(dotBox(s.x, s.y, radius)))
                << "label " << a << " on the star at " << s.x << "," << s.y;
        for (const LabelPoint& d : others)
            EXPECT_FALSE(labels[a].box.meets(dotBox(d.x, d.y, radius)))
                << "label " << a << " on the dot at " << d.x << "," << d.y;
    }
}

} // namespace

TEST(LabelPlacement, PlacesAroundAStar) {
    // A star at (100, 50) with a dot reaching 3 px: its box is 97..102.
    EXPECT_EQ(dotBox(100, 50, 2), (LabelBox{97, 47, 103, 53}));
    struct Case {
        LabelPlace place;
        LabelBox box;
    };
    const Case cases[] = {
        {LabelPlace::Right, {103, 53, 143, 66}}, // where labels always stood
        {LabelPlace::Left, {57, 53, 97, 66}},
        {LabelPlace::Above, {80, 34, 120, 47}},
        {LabelPlace::Below, {80, 53, 120, 66}},
    };
    for (const Case& c : cases) {
        const LabelBox box = labelBox(c.place, 100, 50, 2, 40, kHeight);
        EXPECT_EQ(box, c.box) << c.place;
        EXPECT_FALSE(box.meets(dotBox(100, 50, 2))) << c.place << " covers its own star";
    }
}

TEST(LabelPlacement, TableOfLayouts) {
    using P = LabelPlace;
    struct Case {
        const char* what;
        std::vector<LabelStar> stars;
        std::vector<LabelPoint> others;
        std::int32_t radius;
        std::vector<LabelPlace> places;
        bool clear = true; // no shown label on a dot or another label
        LabelBox view = LabelPlacement::kAnywhere;
    };
    const auto current = [](LabelStar s) {
        s.current = true;
        return s;
    };
    const auto selected = [](LabelStar s) {
        s.selected = true;
        return s;
    };
    const Case cases[] = {
        {"one star alone", {at(100, 100)}, {}, 0, {P::Right}},
        // The hotter star takes the usual place; the other cannot stand
        // right of itself over that label, so it goes left.
        {"two stars 5 px apart, the right one hotter",
         numbered({at(100, 100, 40, 5), at(105, 100, 40, 9)}),
         {},
         0,
         {P::Left, P::Right}},
        // With the same type the lower ID goes first; left is taken by the
        // first label's start, so the second goes above.
        {"two stars 5 px apart, same type",
         numbered({at(100, 100), at(105, 100)}),
         {},
         0,
         {P::Right, P::Above}},
        {"one star 5 px below another", numbered({at(100, 100), at(100, 105)}), {}, 0,
         {P::Right, P::Left}},
        // A dot never reaches its own star's places, so stars on one pixel
        // take one side each.
        {"two stars on one pixel", numbered({at(100, 100, 40, 3), at(100, 100, 40, 3)}), {}, 4,
         {P::Right, P::Left}},
        {"the current star on the same pixel as a hotter one",
         numbered({at(100, 100, 40, 21), current(at(100, 100, 40, 1))}),
         {},
         4,
         {P::Left, P::Right}},
        // A dot right and left below the star: the label goes above.
        {"dots where the right and left places are",
         {at(100, 100)},
         {{125, 106}, {75, 106}},
         0,
         {P::Above}},
        {"dots everywhere around but below",
         {at(100, 100)},
         {{125, 106}, {75, 106}, {100, 94}},
         0,
         {P::Below}},
        {"no room anywhere", {at(100, 100)}, {{125, 106}, {75, 106}, {100, 94}, {100, 106}}, 0,
         {P::None}},
        {"the current star is shown even with no room",
         {current(at(100, 100))},
         {{125, 106}, {75, 106}, {100, 94}, {100, 106}},
         0,
         {P::Right},
         false},
        // The selected star goes first although it is the coolest and last.
        {"a selected star before hotter ones",
         numbered({at(100, 100, 40, 21), at(105, 100, 40, 21), selected(at(110, 100, 40, 1))}),
         {},
         0,
         {P::Left, P::Above, P::Right}},
        // At the chart's edges (800 x 600) a label goes where it is read whole.
        {"a star at the right edge", {at(790, 100)}, {}, 0, {P::Left}, true, {0, 0, 800, 600}},
        {"a star at the bottom edge", {at(100, 595)}, {}, 0, {P::Above}, true, {0, 0, 800, 600}},
        {"a star in the corner: cut, but shown", {at(798, 598)}, {}, 0, {P::Right}, true,
         {0, 0, 800, 600}},
        // Above and below reach past the edge too: the usual place, cut.
        {"the edge and a dot where left is", {at(790, 100)}, {{760, 106}}, 0, {P::Right}, true,
         {0, 0, 800, 600}},
        {"a star without a label takes no room but its dot",
         numbered({at(100, 100, 0), at(90, 95, 40)}),
         {},
         0,
         {P::None, P::Left}},
    };
    LabelPlacement placement;
    for (const auto storage : {LabelPlacement::Storage::Bits, LabelPlacement::Storage::Boxes})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placement.setStorage(storage);
        placement.place(c.stars, c.others, c.radius, kHeight, c.view);
        EXPECT_EQ(placement.places(), c.places);
        if (c.clear)
            expectClear(placed(placement, c.stars, c.radius), c.stars, c.others, c.radius);
    }
}

TEST(LabelPlacement, ARingAroundOneStarLeavesEveryLabelClear) {
    struct Case {
        std::int32_t spokes, distance, radius, width;
    };
    const Case cases[] = {{8, 12, 0, 40}, {12, 20, 2, 60}, {24, 30, 3, 25}, {6, 60, 8, 90}};
    LabelPlacement placement;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spokes << " at " << c.distance << " px");
        std::vector<LabelStar> stars{at(400, 300, c.width, 10)};
        for (std::int32_t k = 0; k < c.spokes; ++k) {
            const double angle = 2 * std::numbers::pi * k / c.spokes;
            stars.push_back(at(400 + static_cast<std::int32_t>(std::lround(c.distance * std::cos(angle))),
                               300 + static_cast<std::int32_t>(std::lround(c.distance * std::sin(angle))),
                               c.width, static_cast<std::uint16_t>(1 + k % 21)));
        }
        stars = numbered(stars);
        placement.place(stars, {}, c.radius, kHeight);
        const auto labels = placed(placement, stars, c.radius);
        expectClear(labels, stars, {}, c.radius);
        std::int32_t shown = 0;
        for (const Placed& p : labels)
            shown += p.place != LabelPlace::None;
        EXPECT_EQ(placement.shown(), shown);
        EXPECT_EQ(placement.labelled(), c.spokes + 1);
        EXPECT_GE(shown, 2); // room on the ring's outside
    }
}

TEST(LabelPlacement, TheCurrentStarIsShownWhereverItStands) {
    // A dense block of stars; whichever is current gets its label.
    std::vector<LabelStar> stars;
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x)
            stars.push_back(at(100 + 4 * x, 100 + 4 * y, 30, static_cast<std::uint16_t>(21 - x)));
    stars = numbered(stars);
    LabelPlacement placement;
    for (const std::size_t current : {0u, 45u, 99u}) {
        auto withCurrent = stars;
        withCurrent[current].current = true;
        placement.place(withCurrent, {}, 0, kHeight);
        EXPECT_NE(placement.places()[current], LabelPlace::None) << current;
    }
}

TEST(LabelPlacement, TheOrderIsCurrentSelectedThenHottestThenById) {
    std::vector<LabelStar> stars = numbered({at(0, 0, 10, 3), at(0, 0, 10, 21), at(0, 0, 10, 0),
                                             at(0, 0, 10, 3), at(0, 0, 10, 7), at(0, 0, 10, 1),
                                             at(0, 0, 10, 22), at(0, 0, 10, 21)});
    stars[5].current = true;
    stars[3].selected = true;
    stars[4].selected = true;
    std::vector<std::uint32_t> order;
    LabelPlacement::order(order, stars);
    // Types outside 1..21 have no temperature: last.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 4, 3, 1, 7, 0, 2, 6}));
}

TEST(LabelPlacement, TheSameViewTwiceGivesTheSameLabels) {
    std::vector<LabelStar> stars;
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((seed >> 8) % n);
    };
    for (int k = 0; k < 400; ++k)
        stars.push_back(at(next(800), next(600), 20 + next(60), static_cast<std::uint16_t>(1 + next(21))));
    stars = numbered(stars);
    LabelPlacement placement;
    placement.place(stars, {}, 0, kHeight);
    const auto first = placement.places();
    // Another view in between leaves nothing behind in the storage.
    const std::vector<LabelPoint> dot{{5, 5}};
    placement.place(numbered({at(10, 10), at(12, 12), at(700, 500)}), dot, 3, kHeight);
    placement.place(stars, {}, 0, kHeight);
    EXPECT_EQ(placement.places(), first);
    expectClear(placed(placement, stars, 0), stars, {}, 0);
    EXPECT_GT(placement.shown(), 50);
    EXPECT_LT(placement.shown(), 400);
}

TEST(LabelPlacement, PixelsAndBoxesGiveTheSamePlaces) {
    struct Case {
        int stars, others;
        std::int32_t side, radius;
    };
    // From a crowd so dense that most stars have no room for any label,
    // where most labels are left out, to a few far apart; with dots beyond
    // the area and labels reaching out of it; dots as wide as a word of
    // pixels, and wider.
    const Case cases[] = {{20000, 2000, 500, 0}, {3000, 500, 400, 0}, {400, 100, 800, 2},
                          {60, 40, 900, 6},      {5, 3, 300, 9},      {4000, 500, 700, 2},
                          {2000, 300, 900, 6},   {1500, 300, 1000, 9}, {150, 40, 1300, 31},
                          {100, 30, 1500, 32}};
    std::uint32_t seed = 11;
    const auto next = [&seed](std::int32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stars << " stars on " << c.side << " px");
        std::vector<LabelStar> stars;
        for (int k = 0; k < c.stars; ++k)
            stars.push_back(at(next(c.side), next(c.side), next(4) == 0 ? 0 : 10 + next(90),
                               static_cast<std::uint16_t>(next(23))));
        stars = numbered(stars);
        stars[static_cast<std::size_t>(next(c.stars))].current = true;
        stars[static_cast<std::size_t>(next(c.stars))].selected = true;
        std::vector<LabelPoint> others;
        for (int k = 0; k < c.others; ++k)
            others.push_back({next(3 * c.side) - c.side, next(3 * c.side) - c.side});
        LabelPlacement bits, boxes;
        bits.setStorage(LabelPlacement::Storage::Bits);
        boxes.setStorage(LabelPlacement::Storage::Boxes);
        bits.place(stars, others, c.radius, kHeight);
        boxes.place(stars, others, c.radius, kHeight);
        EXPECT_EQ(bits.places(), boxes.places());
        EXPECT_EQ(bits.shown(), boxes.shown());
        EXPECT_GT(bits.shown(), 0);
    }
}

TEST(LabelMetrics, WidthLeavesOutTrailingBlanks) {
    LabelMetrics proportional = LabelMetrics::fixed(64 * 6, 12);
    proportional.fixedPitch = false;
    proportional.advance[static_cast<unsigned char>('W')] = 64 * 9;
    proportional.advance[static_cast<unsigned char>('i')] = 64 * 3 + 32;
    struct Case {
        const char* text;
        std::int32_t fixed, proportional;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"Sol", 21, 18},
        {"Sol                                     ", 21, 18},
        {"   ", 0, 0},
        {"Wi", 14, 13}, // 9 + 3.5 rounds up
        {"12 | Wien", 63, 55},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LabelMetrics::standard().width(c.text), c.fixed) << c.text;
        EXPECT_EQ(proportional.width(c.text), c.proportional) << c.text;
    }

    // A fixed-pitch font whose tab and soft hyphen differ: counted where the
    // text has neither, summed where it has one.
    LabelMetrics mono = LabelMetrics::fixed(64 * 7, 13);
    mono.fixedPitch = false;
    mono.pitch = 64 * 7;
    mono.advance['\t'] = 64 * 56;
    mono.advance[0xad] = 0;
    EXPECT_EQ(mono.width("Vega 12"), 49);
    EXPECT_EQ(mono.width("Ve\tga"), 4 * 7 + 56);
    EXPECT_EQ(mono.width("Ve\xadga"), 4 * 7);
}
