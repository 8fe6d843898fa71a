// Paths cross from Qt to the core and back unchanged, also through folders
// whose names are not ASCII (a Windows user folder such as "Jürgen").
#include "map/MapFile.h"
#include "platform/TextCodec.h"
#include "stamps/Stamp.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"
#include "util/Files.h"

#include <QDir>
#include <QFile>

using namespace starloom;
using namespace starloom::test;

namespace {

const char* const kFolders[] = {
    "J\u00fcrgen",                 // Latin-1, also in the code page
    "\u03a9\u03bc\u03ad\u03b3\u03b1", // Greek, beyond the code page
    "\u661f\u56f3",                 // CJK
    "with blank and \u20ac",       // the euro sign, 0x80 in the code page
};

} // namespace

TEST(PathConversion, NonAsciiFoldersRoundTripBetweenQtAndTheCore) {
    TempDir dir;
    for (const char* name : kFolders) {
        const QString folder = QString::fromStdString(dir.file("")) + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(folder)) << name;
        const QString file = folder + QStringLiteral("/galaxy.map");
        EXPECT_EQ(fromPath(toPath(file)), file) << name;
        EXPECT_EQ(fromFsPath(toFsPath(file)), file) << name;
        EXPECT_EQ(toFsPath(file), nativePath(toPath(file))) << name;

        // Written by the core, found by Qt under the same name, and back.
        writeMapFile(toPath(file), "head", {star(1, 2, 3, "Vega")});
        EXPECT_TRUE(QFile::exists(file)) << name;
        EXPECT_EQ(readMapFile(toPath(file)).stars.size(), 1u) << name;
        saveStamp(toPath(folder + QStringLiteral("/")), "s", Stamp{10, {}});
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/slStamps/s.sls"))) << name;
        const auto stamps = getStamps(toPath(folder + QStringLiteral("/")));
        ASSERT_TRUE(stamps.has_value()) << name;
        EXPECT_EQ(*stamps, std::vector<std::string>{"s"}) << name;
    }
}

#ifndef _WIN32
// A Linux file name need not be UTF-8: such a name goes from the core to Qt
// and back as its very bytes, and shows its odd bytes visibly.
TEST(PathConversion, NamesThatAreNoUtf8KeepTheirBytes) {
    const struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"bad\xff\xfe" "bytes.map", "bad\\xFF\\xFEbytes.map"},
        {"cut \xc3.map", "cut \\xC3.map"},
        {"\xed\xa0\x80" "surrogate.map", "\\xED\\xA0\\x80surrogate.map"},
        {"over\xc0\xaf" "long.map", "over\\xC0\\xAFlong.map"},
        {"\xf4\x90\x80\x80" "high.map", "\\xF4\\x90\\x80\\x80high.map"},
        {"ok \xc3\x9f \xe6\x98\x9f \xf0\x9f\x8c\x9f.map", "ok \u00DF \u661F \U0001F31F.map"},
    };
    for (const auto& c : cases) {
        const QString name = fromPath(c.bytes);
        EXPECT_EQ(toPath(name), c.bytes) << c.shown;
        EXPECT_EQ(onOneRow(name), QString::fromUtf8(c.shown));
        EXPECT_EQ(holdsForeignBytes(name), c.bytes.starts_with("ok") ? false : true) << c.shown;
    }
    EXPECT_EQ(fromPath("ok \xc3\x9f.map"), QString::fromUtf8("ok \u00DF.map"));
}

// Such a file opens from the command line, as --info reads it.
TEST_F(ProgramTest, AFileNamedInBytesThatAreNoUtf8Opens) {
    const std::string file = dir.file("") + "bad\xff\xfe" "bytes.map";
    writeMapFile(file, "Odd", {star(1, 2, 3, "Vega")});
    start({fromPath(file)});
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(map().starCount(), 1);
}
#endif

#ifdef _WIN32
TEST(PathConversion, WindowsPathsAreWide) {
    const QString path = QStringLiteral("C:\\Users\\J\u00fcrgen\\maps\\\u661f.map");
    EXPECT_EQ(toFsPath(path).native(), path.toStdWString());
}
#endif

TEST_F(ProgramTest, AProgramFolderFromTheSettingsWithANonAsciiName) {
    const QString folder = qpath(dir.file("")) + QString::fromUtf8("J\u00fcrgen \u03a9");
    ASSERT_TRUE(QDir().mkpath(folder));
    store.writeString(kPathKey, "sl", toPath(folder + QStringLiteral("/")));
    start();
    EXPECT_EQ(fromPath(program->paths.programDir), folder + QStringLiteral("/"));
    // The names file lies in that folder as Qt names it.
    program->namePool.addName("Vega", true);
    program->namePool.saveNames(program->paths.programDir + kNamesFileName);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/names.sl")));
}
