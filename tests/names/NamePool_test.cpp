/*
 * Follows names from the names file to a star: records are loaded and saved, entries are kept
 * sorted without regard to case, and active names that no star carries are drawn at random until
 * numbered names take over. The last part covers the search for names that a map or text file
 * holds and the pool does not. The pool stores names padded with blanks to 40 bytes, so expected
 * values go through pad, and trimControl makes them readable again. Free names are positions in
 * the pool, so initFreeNames has to run after the pool is filled and before names are drawn from
 * it.
 */
#include "names/NamePool.h"

#include "map/MapFile.h"
#include "support/TempDir.h"
#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/Random.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace starloom;
using starloom::test::TempDir;

namespace {

// Gives a name as the pool stores it, with trailing blanks up to 40 bytes. Comparisons that count
// these blanks would fail with the bare name.
std::string pad(const std::string& name) {
    return completeName(name);
}

// One record of the names file: 40 bytes of name and one flag byte, 41 in all, with no separator
// between records.
std::string record(const std::string& name, char flag) {
    return pad(name) + flag;
}

struct Entry {
    std::string name; // unpadded
    bool active;
};

// Keeps the order of the list and does not sort, so an expected list also states the order the
// pool must have.
std::vector<NameEntry> entries(const std::vector<Entry>& list) {
    std::vector<NameEntry> out;
    for (const auto& e : list)
        out.push_back({pad(e.name), e.active});
    return out;
}

// Goes through addName, so the entries end up in sorted place whatever the order of the list.
// Positions used in the tests refer to the sorted pool.
NamePool poolOf(const std::vector<Entry>& list) {
    NamePool pool;
    for (const auto& e : list)
        pool.addName(e.name, e.active);
    return pool;
}

// The names are taken as given, without padding, so a test decides whether a star carries the
// padded or the bare form.
std::vector<TStars> starsNamed(const std::vector<std::string>& names) {
    std::vector<TStars> stars(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        stars[i].name = names[i];
    return stars;
}

// The result is a set because the tests that use it ask which names are free, not in what order. A
// free position outside the pool makes at() throw, so it fails the test instead of reading past
// the end.
std::set<std::string> freeNameSet(const NamePool& pool) {
    std::set<std::string> out;
    for (std::int32_t p : pool.freeNames())
        out.insert(trimControl(pool.entries().at(static_cast<std::size_t>(p)).name));
    return out;
}

// Drawing uses a random source that outlives the single test. The fixed seed makes the draws
// repeatable, and TearDown gives it up again so that later tests are not bound to it.
class NamePoolDraw : public ::testing::Test {
protected:
    void SetUp() override { randomSource().fixSeed(7); }
    void TearDown() override { randomSource().unfixSeed(); }
};

} // namespace

// ---- the names file ----

struct LoadCase {
    const char* what;
    std::string bytes;
    std::vector<Entry> expected;
    // When set, loadNames must throw, and the expected list holds the complete records that came
    // before the break. With "Part" the file has 86 bytes: two records of 41 and 4 bytes left
    // over.
    bool fails;
};

TEST(NamePoolFile, LoadsRecordsIntoSortedPool) {
    const std::vector<LoadCase> cases = {
        {"empty file", "", {}, false},
        {"two records of 82 bytes",
         record("Vega", 1) + record("Altair", 0),
         {{"Altair", false}, {"Vega", true}},
         false},
        {"any non-zero flag is active",
         record("Sol", 2) + record("Rigel", '\xff'),
         {{"Rigel", true}, {"Sol", true}},
         false},
        {"unsorted records keep their own flags",
         record("zeta", 1) + record("Alpha", 0) + record("beta", 1) + record("Gamma", 0),
         {{"Alpha", false}, {"beta", true}, {"Gamma", false}, {"zeta", true}},
         false},
        {"names equal without case keep file order",
         record("vega", 0) + record("VEGA", 1),
         {{"vega", false}, {"VEGA", true}},
         false},
        {"control bytes are kept",
         record(std::string("Nu\0ll", 5), 1),
         {{std::string("Nu\0ll", 5), true}},
         false},
        {"incomplete last record keeps the records before",
         record("Deneb", 1) + record("Acrux", 0) + "Part",
         {{"Acrux", false}, {"Deneb", true}},
         true},
        {"shorter than one record", "Ve", {}, true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("names.sl", c.bytes);
        NamePool pool;
        // This entry must be gone afterwards, which shows that loading replaces the old content,
        // even when it ends in an error.
        pool.addName("left over", true);
        if (c.fails) {
            try {
                pool.loadNames(path);
                ADD_FAILURE() << "no error";
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        } else {
            pool.loadNames(path);
        }
        EXPECT_EQ(pool.entries(), entries(c.expected));
    }
}

TEST(NamePoolFile, MissingFileGivesEmptyPool) {
    TempDir dir;
    NamePool pool;
    pool.addName("Vega", true);
    // A missing file is no error, unlike one that breaks off inside a record. The pool loses its
    // old entry, and drawName falls back to numbered names.
    pool.loadNames(dir.file("names.sl"));
    EXPECT_EQ(pool.count(), 0);
    EXPECT_EQ(pool.drawName(0), "Planet 1");
}

TEST(NamePoolFile, SaveWritesRecordsAndReadsBack) {
    TempDir dir;
    NamePool pool = poolOf({{"Vega", true}, {"altair", false}, {std::string(45, 'L'), true}});
    const std::string path = dir.file("names.sl");
    pool.saveNames(path);
    // The records come in pool order, not in the order the names were added. The 45 letters are
    // cut to 40, and the inactive name is written with flag 0 instead of being left out.
    EXPECT_EQ(TempDir::read(path),
              record("altair", 0) + record(std::string(40, 'L'), 1) + record("Vega", 1));
    NamePool back;
    back.loadNames(path);
    EXPECT_EQ(back.entries(), pool.entries());

    // Saving an empty pool over the earlier file must leave nothing of it, or the old names would
    // return with the next load.
    NamePool().saveNames(path);
    EXPECT_EQ(TempDir::read(path), "");
}

TEST(NamePoolFile, SaveIntoMissingFolderFails) {
    TempDir dir;
    // Saving does not create folders, so a missing one surfaces as an error.
    EXPECT_THROW(poolOf({{"Vega", true}}).saveNames(dir.file("no/such/folder/names.sl")), IoError);
}

TEST(NamePoolFile, ExportWritesEveryNameAsStored) {
    TempDir dir;
    const std::string path = dir.file(kExportedNamesFileName);
    poolOf({{"Vega", false}, {"Altair", true}}).exportNames(path);
    // The flag is not exported: the inactive Vega is written like the active Altair, each with its
    // padding and a line end.
    EXPECT_EQ(TempDir::read(path), pad("Altair") + "\r\n" + pad("Vega") + "\r\n");
    NamePool().exportNames(path);
    EXPECT_EQ(TempDir::read(path), "");
    // The failure has to be reported even though an empty pool has nothing to write.
    EXPECT_THROW(NamePool().exportNames(dir.file("missing/x.txt")), IoError);
}

// ---- the pool ----

TEST(NamePool, AddsInSortedPlaceWithoutRegardToCase) {
    NamePool pool;
    for (const char* name : {"Vega", "alpha", "\xC9toile", "Beta", "\xE9tage", "ALPHA", "Zed"})
        pool.addName(name, true);
    std::vector<std::string> order;
    for (const auto& e : pool.entries())
        order.push_back(trimControl(e.name));
    // É (0xC9) folds to é (0xE9), both after the ASCII letters.
    EXPECT_EQ(order, (std::vector<std::string>{"alpha", "ALPHA", "Beta", "Vega", "Zed", "\xE9tage",
                                               "\xC9toile"}));
    // A new name goes behind those equal to it without case. Positions 0 to 2 hold alpha, ALPHA
    // and Beta, so beta lands at 3, ahead of Vega.
    EXPECT_EQ(pool.addName("beta", false), 3);
    EXPECT_EQ(pool.entries()[3].name.size(), 40u);
}

// "get all" adds a batch in one pass, and a names file is read in one: the
// pool must come out as adding the names one by one leaves it, equal names in
// the order they arrived.
TEST(NamePool, AddingABatchGivesThePoolOfOneByOne) {
    // Seven characters and names of at most three make equal names frequent, and only with those
    // does the order of arrival show.
    const char letters[] = {'a', 'A', 'b', 'B', '\xE9', '\xC9', ' '};
    // With a fixed seed the names are the same in each run, so the round number in a failure
    // message leads back to the same case.
    std::mt19937 engine(17);
    auto randomName = [&] {
        std::string name(engine() % 4, ' ');
        for (char& c : name)
            c = letters[engine() % sizeof letters];
        return name;
    };
    for (int round = 0; round < 300; ++round) {
        NamePool batched;
        NamePool single;
        // The same names as a names file, records in the order they came.
        std::string file;
        // Up to 11 names are in place before the batch, so it is merged into an existing pool and
        // at times into an empty one.
        const auto poolSize = engine() % 12;
        for (unsigned i = 0; i < poolSize; ++i) {
            const std::string name = randomName();
            const bool active = engine() % 2 == 0;
            batched.addName(name, active);
            single.addName(name, active);
            file += poolName(name) + (active ? '\1' : '\0');
        }
        std::vector<std::string> batch(engine() % 12);
        for (std::string& name : batch)
            name = randomName() + (engine() % 5 == 0 ? std::string(45, 'z') : "");
        const bool active = round % 2 == 0;
        batched.addNames(batch, active);
        for (const std::string& name : batch) {
            single.addName(name, active);
            file += poolName(name) + (active ? '\1' : '\0');
        }
        ASSERT_EQ(batched.entries(), single.entries()) << "round " << round;
        // The file holds the records unsorted, in order of arrival. Loading must therefore sort
        // stably: if two equal names changed places, their spelling or flags would no longer match
        // the pool built one by one.
        NamePool loaded;
        loaded.loadNamesBytes(file, "names.sl");
        ASSERT_EQ(loaded.entries(), single.entries()) << "round " << round;
    }
}

TEST(NamePool, FindsFirstEntryEqualIgnoringCase) {
    // Sorted, the pool holds Altair at 0, Vega at 1 and vega at 2. findName ignores case but not
    // padding, while containsExactly compares the case too, so VEGA is found by the first and not
    // by the second.
    const NamePool pool = poolOf({{"Vega", true}, {"vega", true}, {"Altair", true}});
    struct Case {
        std::string name;
        std::optional<std::int32_t> found;
    } cases[] = {
        {pad("VEGA"), 1},          // the first of the two equal ones
        {pad("altair"), 0},        //
        {"Vega", std::nullopt},    // trailing blanks count
        {pad("Veg"), std::nullopt} //
    };
    for (const auto& c : cases)
        EXPECT_EQ(pool.findName(c.name), c.found) << c.name;
    EXPECT_TRUE(pool.containsExactly(pad("vega")));
    EXPECT_FALSE(pool.containsExactly(pad("VEGA")));
}

TEST(NamePool, CountsAndSelectAll) {
    NamePool pool = poolOf({{"a", true}, {"b", false}, {"c", false}});
    EXPECT_EQ(pool.count(), 3);
    EXPECT_EQ(pool.activeCount(), 1);
    pool.setAllActive(true);
    EXPECT_EQ(pool.activeCount(), 3);
    pool.setAllActive(false);
    EXPECT_EQ(pool.activeCount(), 0);
    pool.setActive(2, true);
    EXPECT_TRUE(pool.entries()[2].active);
}

// ---- free names ----

struct FreeCase {
    const char* what;
    std::vector<Entry> pool;
    std::vector<std::string> stars;
    // When set, names carried by stars stay free. Inactive names are left out all the same.
    bool ignoreStars;
    std::set<std::string> free;
};

TEST(NamePoolFree, InitFreeNamesLeavesOutInactiveAndCarriedNames) {
    const std::vector<FreeCase> cases = {
        {"empty pool", {}, {pad("Vega")}, false, {}},
        {"inactive names are never free", {{"Vega", true}, {"Sol", false}}, {}, false, {"Vega"}},
        {"inactive stays out with ignoreStars",
         {{"Vega", true}, {"Sol", false}},
         {pad("Vega")},
         true,
         {"Vega"}},
        {"a carried name is not free, whatever its case",
         {{"Vega", true}, {"Sol", true}},
         {pad("VEGA")},
         false,
         {"Sol"}},
        // Names read from a text map carry no padding: still taken.
        {"a star name without the trailing blanks is carried too",
         {{"Vega", true}, {"Sol", true}},
         {"Vega"},
         false,
         {"Sol"}},
        {"ignoreStars frees carried names",
         {{"Vega", true}, {"Sol", true}},
         {pad("Vega"), pad("Sol")},
         true,
         {"Sol", "Vega"}},
        {"a name carried twice",
         {{"Vega", true}, {"Sol", true}, {"Deneb", true}},
         {pad("Sol"), pad("sol"), pad("Rigel")},
         false,
         {"Deneb", "Vega"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NamePool pool = poolOf(c.pool);
        // In the last case two stars carry Sol and a third has a name the pool lacks. Neither the
        // second Sol nor Rigel may take another name out of the free ones.
        pool.initFreeNames(c.ignoreStars, starsNamed(c.stars));
        EXPECT_EQ(freeNameSet(pool), c.free);
    }
}

TEST(NamePoolFree, ProgressIsReportedOncePerStar) {
    struct Case {
        std::size_t stars;
        bool emptyPool;
        bool ignoreStars;
        // Progress counts in thousandths: star i of n, counted from 0, gives i * 1000 / n,
        // rounded. For 3 stars, 333.3 becomes 333 and 666.7 becomes 667, and 1000 is not reached.
        // With an empty pool or with stars ignored nothing is reported.
        std::vector<std::int32_t> values;
    } cases[] = {
        {1, false, false, {0}},
        {3, false, false, {0, 333, 667}},
        // 62.5 per star: the halves go to the even neighbour
        {16,
         false,
         false,
         {0, 62, 125, 188, 250, 312, 375, 438, 500, 562, 625, 688, 750, 812, 875, 938}},
        {0, false, false, {}},
        {3, true, false, {}},
        {3, false, true, {}},
    };
    for (const auto& c : cases) {
        NamePool pool = c.emptyPool ? NamePool() : poolOf({{"Vega", true}});
        std::vector<std::int32_t> seen;
        pool.initFreeNames(c.ignoreStars, std::vector<TStars>(c.stars),
                           [&](std::int32_t v) { seen.push_back(v); });
        EXPECT_EQ(seen, c.values) << c.stars << " stars";
    }
}

TEST_F(NamePoolDraw, DrawNameHandsOutEachFreeNameOnceThenNumbers) {
    NamePool pool = poolOf({{"Vega", true}, {"Sol", true}, {"Off", false}, {"Rigel", true}});
    pool.initFreeNames(true, {});
    std::set<std::string> drawn;
    // Three of the four names are active, so three draws use them up. The order is random, hence
    // the set, which would also come out too small if a name were drawn twice. From then on the
    // argument counts: 3 gives Planet 4.
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::string name = pool.drawName(i);
        EXPECT_EQ(name.size(), 40u);
        drawn.insert(trimControl(name));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Rigel", "Sol", "Vega"}));
    EXPECT_EQ(pool.drawName(3), "Planet 4");
    EXPECT_EQ(pool.drawName(4), "Planet 5");
}

TEST(NamePoolFree, EmptyPoolDrawsNumberedNames) {
    NamePool pool;
    pool.initFreeNames(false, starsNamed({"x"}));
    EXPECT_EQ(pool.drawName(0), "Planet 1");
    EXPECT_EQ(pool.drawName(41), "Planet 42");
    // The number is the argument plus one, with no lower limit, so -1 gives 0.
    EXPECT_EQ(pool.drawName(-1), "Planet 0");
}

TEST(NamePoolFree, RemoveFreeNameSwapsLastIntoItsPlace) {
    NamePool pool = poolOf({{"a", true}, {"b", true}, {"c", true}, {"d", true}});
    pool.initFreeNames(true, {});
    // The free list starts as 0, 1, 2, 3. The last entry, 3, fills the gap left by 1.
    pool.removeFreeName(1);
    EXPECT_EQ(pool.freeNames(), (std::vector<std::int32_t>{0, 3, 2}));
    // The argument is a pool position, not an index into the free list: 1 is already gone,
    // although index 1 now holds 3. Positions that are not in the list are ignored.
    for (std::int32_t gone : {1, 7, -1})
        pool.removeFreeName(gone);
    EXPECT_EQ(pool.freeNames(), (std::vector<std::int32_t>{0, 3, 2}));
    // 2 stands last and simply drops off. Removing 0 then moves 3 to the front.
    pool.removeFreeName(2);
    pool.removeFreeName(0);
    EXPECT_EQ(pool.freeNames(), (std::vector<std::int32_t>{3}));
}

TEST(NamePoolFree, ChangingThePoolDropsStalePositions) {
    NamePool pool = poolOf({{"b", true}});
    pool.initFreeNames(true, {});
    pool.addName("a", true); // would shift position 0 onto "a"
    // The free list is emptied, not shifted, so the draw gives a numbered name even though b is
    // still active and no star carries it.
    EXPECT_TRUE(pool.freeNames().empty());
    EXPECT_EQ(pool.drawName(0), "Planet 1");
}

// ---- the dialog's new names ----

TEST(NewNames, IsNewNameComparesFirstFortyBytesExactly) {
    const NamePool pool = poolOf({{"Vega", true}});
    const std::vector<std::string> mapFound = {pad("Sol")};
    const std::vector<std::string> txtFound = {pad("Rigel")};
    struct Case {
        std::string candidate;
        // Chooses the list searched besides the pool: 1 stands for mapFound and 2 for txtFound.
        // Sol is therefore new for source 2 although mapFound holds it, and it is new for source 0
        // as well. Unlike findName, the comparison heeds case, so VEGA is new beside Vega.
        std::int32_t source;
        bool isNew;
    } cases[] = {
        {"", 0, false},
        {pad(""), 0, false}, // blanks only
        {pad("Vega"), 0, false},
        {pad("Vega") + "tail", 2, false}, // only its first 40 bytes count
        {pad("VEGA"), 0, true},
        {"Vega", 0, true}, // trailing blanks count
        {pad("Sol"), 1, false},
        {pad("Sol"), 2, true},
        {pad("Sol"), 0, true},
        {pad("Rigel"), 2, false},
        {pad("Rigel"), 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNewName(c.candidate, c.source, pool, mapFound, txtFound), c.isNew)
            << "\"" << c.candidate << "\" from " << c.source;
}

namespace {

// A binary map whose header gives `count` names at file position `namePos`
// (counted from 1), followed by `names` of 40 bytes each.
std::string mapBytes(std::int32_t count, std::int32_t namePos,
                     const std::vector<std::string>& names) {
    std::string bytes(112, '\0');
    writeI32(bytes, 100, count);
    writeI32(bytes, 104, 120);
    writeI32(bytes, 108, namePos);
    // As positions count from 1, 113 puts the names right behind the header, and 201 leaves 88
    // zero bytes between. The lower limit of 112 keeps the header whole when namePos is 0. With
    // 100000 and no names, the file ends just where the table should begin.
    bytes.resize(static_cast<std::size_t>(std::max(namePos - 1, 112)), '\0');
    for (const auto& n : names)
        bytes += pad(n).substr(0, 40);
    return bytes;
}

} // namespace

TEST(NewNames, ScanMapFindsEachNewNameOnce) {
    const NamePool pool = poolOf({{"Vega", true}});
    // Sol appears twice but may be found only once, and Vega is in the pool. The lower-case sol
    // and the Vega with a zero byte differ from them in a single byte, which is enough to be new.
    std::vector<TStars> stars = starsNamed({"Sol", "Vega", "sol", "Sol", std::string("Vega\0", 5)});
    struct Case {
        const char* what;
        std::string bytes;
        // Checked after a failure too. With a count of 2,000,000,000 and three names in the file,
        // the two new ones are kept and the scan then fails at the end of the data.
        std::vector<std::string> found;
        bool fails;
    } cases[] = {
        {"a written map",
         encodeBinaryMap("x", stars),
         {pad("Sol"), pad("sol"), pad(std::string("Vega\0", 5))},
         false},
        {"the magic is not tested",
         "junk" + encodeBinaryMap("x", stars).substr(4),
         {pad("Sol"), pad("sol"), pad(std::string("Vega\0", 5))},
         false},
        {"no stars", encodeBinaryMap("x", {}), {}, false},
        {"negative count", mapBytes(-3, 113, {"Sol"}), {}, false},
        {"tables placed elsewhere",
         mapBytes(2, 201, {"Deneb", "Acrux"}),
         {pad("Deneb"), pad("Acrux")},
         false},
        {"a count beyond the file keeps the names it holds",
         mapBytes(2'000'000'000, 113, {"Deneb", "Vega", "Acrux"}),
         {pad("Deneb"), pad("Acrux")},
         true},
        {"a name table beyond the end", mapBytes(1, 100'000, {}), {}, true},
        {"a name table before the start", mapBytes(1, 0, {"Deneb"}), {}, true},
        {"too short for the header", std::string(111, '\0'), {"kept"}, true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("scan.map", c.bytes);
        // The old entry shows when the list is cleared: a scan that can read the header drops it,
        // even if it fails later, while a file too short for the header leaves it in place.
        std::vector<std::string> found = {"kept"};
        if (c.fails) {
            try {
                scanMapNames(path, pool, found);
                ADD_FAILURE() << "no error";
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        } else {
            scanMapNames(path, pool, found);
        }
        EXPECT_EQ(found, c.found);
    }
    std::vector<std::string> found = {"kept"};
    // A file that cannot be opened is an error and leaves the list alone. scanTxtNames treats a
    // missing file differently: it empties the list and does not throw.
    EXPECT_THROW(scanMapNames(dir.file("missing.map"), pool, found), IoError);
    EXPECT_EQ(found, std::vector<std::string>{"kept"});
}

TEST(NewNames, ScanTextPadsAndCutsLines) {
    const NamePool pool = poolOf({{"Vega", true}});
    const std::string long45 = std::string(40, 'L') + "ONGER";
    struct Case {
        const char* what;
        std::string text;
        // Names are expected in the code page: the UTF-8 bytes C3 84 become the single byte C4,
        // and E2 82 AC becomes 80. In the last case C4 is followed by a plain letter, which is not
        // valid UTF-8, so the bytes stay as they are.
        std::vector<std::string> found;
    } cases[] = {
        {"lines with CR LF", "Sol\r\nRigel\r\n", {pad("Sol"), pad("Rigel")}},
        {"LF and no final line end", "Sol\nRigel", {pad("Sol"), pad("Rigel")}},
        {"trailing blanks pad to the same name", "Sol\r\nSol  \r\n", {pad("Sol")}},
        {"leading blanks are kept", "  Sol\r\n", {pad("  Sol")}},
        {"pool names are not new", "Vega\r\nVEGA\r\n", {pad("VEGA")}},
        {"a 45-character line gives its first 40", long45 + "\r\n", {std::string(40, 'L')}},
        // A blank name would reach stars as an empty name.
        {"empty and blank lines give no name", "\r\nSol\r\n   \r\n", {pad("Sol")}},
        {"an empty file", "", {}},
        {"UTF-8 read in the code page", "\xc3\x84gir\r\n\xe2\x82\xac\r\n",
         {pad("\xc4gir"), pad("\x80")}},
        {"Windows-1252 taken as it is", "\xc4gir\r\n", {pad("\xc4gir")}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> found = {"old"};
        scanTxtNames(dir.write("names.txt", c.text), pool, found);
        EXPECT_EQ(found, c.found);
    }
    for (const std::string& path : {dir.file("missing.txt"), std::string()}) {
        std::vector<std::string> found = {"old"};
        scanTxtNames(path, pool, found);
        EXPECT_TRUE(found.empty()) << path;
    }
    // A name the code page cannot hold: the line is named, nothing is found.
    std::vector<std::string> found = {"old"};
    try {
        scanTxtNames(dir.write("names.txt", "Sol\r\n\xce\xa9mega\r\n"), pool, found);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(found.empty());
}
