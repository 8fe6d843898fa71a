/*
 * Checks how the program's folders are read from a settings store and how the folder for a map is
 * chosen. loadPaths starts from the default program folder it is given; stored values replace the
 * defaults, and a missing one leaves its field empty. The tests that need a store build their own
 * in memory, so no values pass from one to another.
 */
#include "settings/Paths.h"

#include <gtest/gtest.h>

using namespace starloom;

TEST(Paths, FirstStartKeepsTheDefaultProgramDirAndEmptyFields) {
    MemorySettingsStore store;
    const PathsLoad load = loadPaths(store, "/home/u/.local/share/Starloom/");
    EXPECT_TRUE(load.firstStart);
    EXPECT_EQ(load.paths.programDir, "/home/u/.local/share/Starloom/");
    EXPECT_EQ(load.paths.mapDir, "");
    EXPECT_EQ(load.paths.gvPath, "");
}

TEST(Paths, StoredValuesReplaceTheDefaults) {
    MemorySettingsStore store;
    store.writeString(kPathKey, "sl", "D:\\sl\\");
    store.writeString(kPathKey, "VGAP", "C:\\Planets4\\");
    store.writeString(kPathKey, "Map", "C:\\Planets4\\data\\");
    store.writeString(kPathKey, "Map2Ps", "D:\\tools\\");
    const PathsLoad load = loadPaths(store, "/cwd/");
    EXPECT_FALSE(load.firstStart);
    EXPECT_EQ(load.paths.programDir, "D:\\sl\\");
    EXPECT_EQ(load.paths.vgapDir, "C:\\Planets4\\");
    EXPECT_EQ(load.paths.mapDir, "C:\\Planets4\\data\\");
    EXPECT_EQ(load.paths.map2PsDir, "D:\\tools\\");
    EXPECT_EQ(load.paths.gvPath, ""); // missing value
}

TEST(Paths, DeletingAKeyTakesItsSubkeys) {
    MemorySettingsStore store;
    store.writeString("A", "v", "1");
    store.writeString("A\\B", "v", "2");
    // AB shares only its first letter with A, without the backslash of a subkey, so a delete that
    // compared bare prefixes would wrongly take it.
    store.writeString("AB", "v", "3");
    store.deleteKey("A");
    EXPECT_FALSE(store.keyExists("A"));
    EXPECT_FALSE(store.keyExists("A\\B"));
    EXPECT_TRUE(store.keyExists("AB"));
}

// A save or export starts beside the map's file; a new map in the maps folder.
TEST(Paths, TheMapsFolderIsTheFilesOwn) {
    TPath paths;
    paths.mapDir = "/maps/";
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"", "/maps/"},
        {"/home/me/Karten ß/galaxy.map", "/home/me/Karten ß/"},
        {"/galaxy.map", "/"},
        {"galaxy.map", "/maps/"},
#ifdef _WIN32
        {"C:\\Karten\\galaxy.map", "C:\\Karten\\"},
        {"C:galaxy.map", "/maps/"},
#else
        // A backslash is a letter of a Linux file name.
        {"/home/me/a\\b.map", "/home/me/"},
#endif
    };
    // A bare name such as galaxy.map has no folder of its own and gets mapDir, just as the empty
    // name of a new map does.
    for (const auto& c : cases)
        EXPECT_EQ(mapFolderFor(c.file, paths), c.folder) << c.file;
}
