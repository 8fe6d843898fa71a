/*
 * Exercises a list of recently used paths through a settings store held in memory. The table test
 * replays the paths of each case on a fresh list and compares order and length. The tests after it
 * keep a store or a list at hand, to see what outlives the list object, what a filter hides, and
 * what happens when writing fails.
 */
#include "app/RecentMaps.h"
#include "support/FailingStore.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

using List = std::vector<std::string>;

// Each call has a store of its own, so no case sees the paths of another. The store is declared
// first and so outlives the list built on it.
List afterAdding(const List& added) {
    MemorySettingsStore store;
    RecentMaps recent(store);
    for (const auto& path : added)
        recent.add(path);
    return recent.all();
}

} // namespace

TEST(RecentMaps, OrderAndLimit) {
    struct Case {
        const char* what;
        List added;
        List expected;
    };
    const Case cases[] = {
        {"most recent first", {"/a.map", "/b.map", "/c.txt"}, {"/c.txt", "/b.map", "/a.map"}},
        {"again moves to the front", {"/a.map", "/b.map", "/a.map"}, {"/a.map", "/b.map"}},
        {"the same twice", {"/a.map", "/a.map"}, {"/a.map"}},
        {"eight kept",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         {"/10", "/9", "/8", "/7", "/6", "/5", "/4", "/3"}},
        {"an empty name is no map", {"/a.map", ""}, {"/a.map"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterAdding(c.added), c.expected) << c.what;
}

TEST(RecentMaps, KeptInTheStoreBetweenRuns) {
    MemorySettingsStore store;
    {
        RecentMaps recent(store);
        for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"})
            recent.add(path);
    }
    // A second list on the same store stands for the next run. Nine were added and eight are kept,
    // so "/1" is gone.
    RecentMaps next(store);
    EXPECT_EQ(next.all(), (List{"/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}));
    // The entries are numbered from the newest, so key "1" holds the last path added.
    EXPECT_EQ(store.readString(kRecentKey, "1"), "/9");
    next.clear();
    // Read through yet another list, so clearing has to reach the store and not just the memory of
    // `next`.
    EXPECT_TRUE(RecentMaps(store).all().empty());
}

TEST(RecentMaps, MissingFilesAreLeftOutOfWhatIsShown) {
    MemorySettingsStore store;
    RecentMaps recent(store);
    for (const char* path : {"/gone1", "/here1", "/gone2", "/here2"})
        recent.add(path);
    const auto shown = recent.existing([](const std::string& p) { return p.find("here") != std::string::npos; });
    EXPECT_EQ(shown, (List{"/here2", "/here1"}));
    // The filter works on what is returned; the two missing paths stay in the list.
    EXPECT_EQ(recent.all().size(), 4u);
}

TEST(RecentMaps, AStoreThatCannotBeWrittenKeepsTheListInMemory) {
    test::FailingStore store;
    store.allowed = 0;
    RecentMaps recent(store);
    int changes = 0;
    recent.onChanged = [&] { ++changes; };
    EXPECT_NO_THROW(recent.add("/a.map"));
    EXPECT_EQ(recent.all(), List{"/a.map"});
    // The listener is told once even though the write failed, as the list in memory did change.
    EXPECT_EQ(changes, 1);
}
