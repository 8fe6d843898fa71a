/*
 * Checks starTableRows, which turns a map, a filter text, a column and a direction into a list of
 * row indexes. Two tests use a small fixed map whose names, IDs and ties are chosen by hand and
 * compare against written-out ID lists. A third builds random maps and compares against a plain
 * stable sort, so the ordering rule is also checked on data nobody picked.
 */
#include "planets/StarTable.h"
#include "support/MapMaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace starloom;
using starloom::test::At;

namespace {

// The expected lists below depend on the order of these entries, since an ID is the entry's place
// counted from 1. Appending a star changes the lists too, because the empty filter returns every
// row.
StarMap tableMap() {
    // IDs 1..12; names with padding, either case and Windows-1252 letters.
    StarMap map = test::mapOf({{500, 9}, {300, 7, 3}, {300, 8, 2}, {900, 1, 5}, {100, 2}, {700, 3},
                               {200, 4, 3}, {800, 5}, {600, 6}, {400, 7}, {50, 50}, {60, 60}});
    // One name for each star, in ID order; the loop below indexes this array by the map's size, so
    // both must grow together. "Vega" stands twice, at IDs 1 and 8, to give the name sort a tie.
    const char* names[] = {"Vega", "ALTAIR", "altair b", "Deneb      ", "\xC4gir", "\xE4gir Prime",
                           "Rigel", "Vega", "Sol", "Betel", "Sirius", "Mira"};
    for (std::size_t i = 0; i < map.stars.size(); ++i)
        map.stars[i].name = names[i];
    return map;
}

// Rows are zero-based indexes into map.stars, so row 0 becomes ID 1.
std::vector<std::int32_t> ids(const std::vector<std::int32_t>& rows) {
    std::vector<std::int32_t> out;
    for (std::int32_t r : rows)
        out.push_back(r + 1);
    return out;
}

} // namespace

TEST(StarTable, FilterKeepsNamesAndIdsHoldingTheText) {
    const StarMap map = tableMap();
    struct Case {
        const char* filter;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"altair", {2, 3}},          // either case
        {"AIR B", {3}},
        {"\xE4gir", {5, 6}},         // Ä and ä are one letter
        {"1", {1, 10, 11, 12}},      // IDs holding a 1
        {"12", {12}},
        {"e", {1, 4, 6, 7, 8, 10}},
        {"deneb ", {}},              // the padding is no part of the name
        {"pluto", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(starTableRows(map, c.filter, StarColumn::Id, false)), c.ids) << c.filter;
}

TEST(StarTable, EveryColumnSortsBothWaysAndEqualValuesKeepTheirIdOrder) {
    const StarMap map = tableMap();
    struct Case {
        StarColumn column;
        bool descending;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {StarColumn::Id, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {StarColumn::Id, true, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {StarColumn::X, false, {11, 12, 5, 7, 2, 3, 10, 1, 9, 6, 8, 4}},
        {StarColumn::X, true, {4, 8, 6, 9, 1, 10, 2, 3, 7, 5, 12, 11}},
        {StarColumn::Y, false, {4, 5, 6, 7, 8, 9, 2, 10, 3, 1, 11, 12}},
        {StarColumn::Type, false, {1, 5, 6, 8, 9, 10, 11, 12, 3, 2, 7, 4}},
        {StarColumn::Type, true, {4, 2, 7, 3, 1, 5, 6, 8, 9, 10, 11, 12}},
        // Case folded; Ä sorts after the ASCII letters, as its code does.
        {StarColumn::Name, false, {2, 3, 10, 4, 12, 7, 11, 9, 1, 8, 5, 6}},
        {StarColumn::Name, true, {6, 5, 1, 8, 9, 11, 7, 12, 4, 10, 3, 2}},
    };
    // Descending is not the ascending list reversed: stars 2 and 7 share type 3 and come as 2, 7
    // in both directions.
    for (const Case& c : cases)
        EXPECT_EQ(ids(starTableRows(map, "", c.column, c.descending)), c.ids)
            << static_cast<int>(c.column) << (c.descending ? " descending" : "");
    // Filter and sort together: "e" keeps 1, 4, 6, 7, 8 and 10, whose x values 500, 900, 700, 200,
    // 800 and 400 then put 4 first and 7 last.
    EXPECT_EQ(ids(starTableRows(map, "e", StarColumn::X, true)), (std::vector<std::int32_t>{4, 8, 6, 1, 10, 7}));
}

TEST(StarTable, MatchesAPlainStableSortOnRandomMaps) {
    // The fixed seed makes each run see the same maps, so a failure can be repeated.
    std::mt19937 engine(7);
    for (int round = 0; round < 20; ++round) {
        StarMap map = test::randomMap(300, 200, static_cast<std::uint32_t>(engine()));
        // Just four different types, 1 to 4, so that many stars tie and the order of equals
        // matters.
        for (TStars& s : map.stars)
            s.starType = static_cast<std::uint16_t>(1 + engine() % 4);
        for (const StarColumn column : {StarColumn::X, StarColumn::Y, StarColumn::Type}) {
            std::vector<std::int32_t> plain(map.stars.size());
            for (std::size_t i = 0; i < plain.size(); ++i)
                plain[i] = static_cast<std::int32_t>(i);
            auto key = [&](std::int32_t i) {
                const TStars& s = map.stars[static_cast<std::size_t>(i)];
                return column == StarColumn::X ? s.x : column == StarColumn::Y ? s.y : s.starType;
            };
            // Comparing with > in a stable sort leaves equal keys in index order, the rule the
            // table has to keep when descending.
            std::stable_sort(plain.begin(), plain.end(),
                             [&](std::int32_t a, std::int32_t b) { return key(a) > key(b); });
            EXPECT_EQ(starTableRows(map, "", column, true), plain);
        }
    }
}
