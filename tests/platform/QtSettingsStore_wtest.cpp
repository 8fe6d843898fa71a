// A portable program's settings: one INI file beside it, a section per key.
#include "platform/QtSettingsStore.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

using namespace starloom;

// Each key's last part becomes the section: Software\Starloom\path is kept under [path] and
// Software\Starloom\windows under [windows].
TEST(PortableSettings, KeysAreSectionsOfTheIniFile) {
    test::TempDir dir;
    const QString ini = QString::fromStdString(dir.write("portable.ini", "; portable\n"));
    QtSettingsStore store(ini);
    EXPECT_FALSE(store.keyExists("Software\\Starloom\\path"));
    // The literal is split after \x9F because the e that follows is a hex digit and would
    // otherwise be read as part of the escape.
    store.writeString("Software\\Starloom\\path", "sl", "E:\\Stra\xC3\x9F" "e \xE6\x98\x9F\\");
    store.writeString("Software\\Starloom\\path", "GV", "");
    store.writeString("Software\\Starloom\\windows", "main", "AdnQyw==");
    EXPECT_TRUE(store.keyExists("Software\\Starloom\\path"));
    EXPECT_FALSE(store.keyExists("Software\\Starloom\\recent"));
    EXPECT_EQ(store.readString("Software\\Starloom\\path", "sl"),
              std::optional<std::string>("E:\\Stra\xC3\x9F" "e \xE6\x98\x9F\\"));
    // A value written as an empty string must read back as one, while a name that was never
    // written gives nullopt, so a reader can tell a blank from a missing value.
    EXPECT_EQ(store.readString("Software\\Starloom\\path", "GV"), std::optional<std::string>(""));
    EXPECT_EQ(store.readString("Software\\Starloom\\path", "VGAP"), std::nullopt);
    // Read again from the file, as the next start does.
    EXPECT_EQ(QtSettingsStore(ini).readString("Software\\Starloom\\windows", "main"),
              std::optional<std::string>("AdnQyw=="));
    const std::string text = test::TempDir::read(ini.toStdString());
    EXPECT_NE(text.find("[path]"), std::string::npos) << text;
    EXPECT_NE(text.find("[windows]"), std::string::npos) << text;

    // Deleting a key takes its own section and leaves the section beside it.
    store.deleteKey("Software\\Starloom\\path");
    EXPECT_FALSE(store.keyExists("Software\\Starloom\\path"));
    EXPECT_TRUE(store.keyExists("Software\\Starloom\\windows"));
}

TEST(PortableSettings, AFileThatCannotBeWrittenIsNamed) {
    test::TempDir dir;
    // A folder where the file should be: nothing can be written there.
    const QString ini = QString::fromStdString(dir.file("portable.ini"));
    std::filesystem::create_directory(ini.toStdString());
    // The store opens without an error here; the IoError is expected from the write, and its text
    // has to name the file.
    QtSettingsStore store(ini);
    try {
        store.writeString("Software\\Starloom\\path", "sl", "x");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("portable.ini"), std::string::npos) << e.what();
    }
}
