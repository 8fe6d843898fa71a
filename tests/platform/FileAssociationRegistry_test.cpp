/*
 * Checks how the program enters and removes itself as the opener of .map files, using settings
 * stores held by the test instead of the system's registry. Registering writes a chain of keys
 * below kClassesRoot, and unregistering takes the program's own keys away but leaves ".map" if it
 * names another program. The last test uses a store that starts failing after a set number of
 * writes, to pin down the order of the writes.
 */
#include "platform/FileAssociationRegistry.h"
#include "support/FailingStore.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace starloom;
using starloom::test::FailingStore;

namespace {

const std::string kProgram = "C:\\Program Files\\Starloom\\starloom.exe";

// Takes the key relative to kClassesRoot and reads its unnamed default value.
std::optional<std::string> defaultOf(const SettingsStore& store, const std::string& key) {
    return store.readString(kClassesRoot + key, kDefaultValue);
}

} // namespace

TEST(RegistryFileAssociation, RegisterWritesTheFiveKeys) {
    MemorySettingsStore store;
    RegistryFileAssociation association(store, kProgram);
    EXPECT_FALSE(association.isRegistered());
    association.registerOpener();
    EXPECT_TRUE(association.isRegistered());
    EXPECT_EQ(defaultOf(store, ".map"), "Starloom");
    EXPECT_EQ(defaultOf(store, "Starloom"), "VGA Planets 4 map-file");
    EXPECT_EQ(defaultOf(store, "Starloom\\DefaultIcon"), kProgram + ", 1");
    EXPECT_EQ(defaultOf(store, "Starloom\\Shell\\Open"), "Open with Starloom");
    // Both quoted: the folder has a space, the map's name may have one.
    EXPECT_EQ(defaultOf(store, "Starloom\\Shell\\Open\\Command"), "\"" + kProgram + "\" \"%1\"");
}

TEST(RegistryFileAssociation, Unregister) {
    struct Case {
        const char* what;
        const char* mapOpener; // ".map" before unchecking; null: no key
        bool mapKeyStays;
    };
    const Case cases[] = {
        {"ours", "Starloom", false},
        {"another program", "OtherEditor", true},
        {"nothing registered", nullptr, false},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        RegistryFileAssociation association(store, kProgram);
        association.registerOpener();
        // Registering has just written ".map" with our name. It is removed and, unless the case
        // has a null opener, written again, so the program's own keys exist in each case while
        // ".map" varies.
        store.deleteKey(std::string(kClassesRoot) + ".map");
        if (c.mapOpener)
            store.writeString(std::string(kClassesRoot) + ".map", kDefaultValue, c.mapOpener);
        association.unregisterOpener();
        // The deepest subkey is checked as well as the parent, so keys left behind below
        // "Starloom" would be noticed.
        EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + "Starloom")) << c.what;
        EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + "Starloom\\Shell\\Open\\Command"))
            << c.what;
        EXPECT_EQ(store.keyExists(std::string(kClassesRoot) + ".map"), c.mapKeyStays) << c.what;
        // Whichever program ".map" names, the box shows checked.
        EXPECT_EQ(association.isRegistered(), c.mapKeyStays) << c.what;
    }
}

TEST(RegistryFileAssociation, AFailedWriteStopsTheRest) {
    FailingStore store;
    // Two writes succeed, ".map" and then "Starloom"; the third, for the icon, throws. What was
    // written before the failure stays in the store, and nothing after it is tried.
    store.allowed = 2;
    RegistryFileAssociation association(store, kProgram);
    EXPECT_THROW(association.registerOpener(), IoError);
    EXPECT_TRUE(store.keyExists(std::string(kClassesRoot) + ".map"));
    EXPECT_TRUE(store.keyExists(std::string(kClassesRoot) + "Starloom"));
    EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + "Starloom\\DefaultIcon"));
    EXPECT_FALSE(store.keyExists(std::string(kClassesRoot) + "Starloom\\Shell\\Open"));
}
