/*
 * Checks the stamp file format, the rules for stamp names, and the folder that holds the stamps. A
 * file is a 4-byte little-endian size followed by 8 bytes per star, x then y, and reading accepts
 * nothing of another length. Names are checked before they become paths, so saving and loading by
 * name stay within slStamps under the program folder. Listing that folder is also what the choice
 * of an unused name has to agree with.
 */
#include "stamps/Stamp.h"

#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace starloom;
using starloom::test::TempDir;

namespace {

// Takes ints since values such as 0xF6 may not fit a signed char, and appends one at a time so
// that zero bytes do not end the string.
std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

const Stamp kThree{40, {{0, 0}, {-10, 5}, {10, -5}}};

TEST(StampFile, ThreeStarsAreTheTwentyEightBytesOfTheFormat) {
    // 4 bytes of size plus 3 times 8 make 28. Negative values are in two's complement, low byte
    // first: F6 FF FF FF is -10 and FB FF FF FF is -5.
    const std::string expected =
        bytesOf({0x28, 0,    0, 0, 0, 0, 0,    0, 0, 0, 0,    0,    0xF6, 0xFF,
                 0xFF, 0xFF, 5, 0, 0, 0, 0x0A, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(encodeStamp(kThree), expected);
    EXPECT_EQ(decodeStamp(expected, "x.sls"), kThree);
}

TEST(StampFile, WrittenAndReadBack) {
    TempDir dir;
    // A negative size and the extreme coordinates must survive unchanged: the file layer checks
    // lengths, not values.
    const Stamp cases[] = {kThree, {500, {}}, {-7, {{2147483647, -2147483647 - 1}}}};
    for (const Stamp& stamp : cases) {
        const std::string path = dir.file("s.sls");
        writeStampFile(path, stamp);
        EXPECT_EQ(readStampFile(path), stamp);
    }
    writeStampFile(dir.file("e.sls"), {500, {}});
    // 0xF4 + 1 * 256 = 500; with no stars the size is the entire file.
    EXPECT_EQ(TempDir::read(dir.file("e.sls")), bytesOf({0xF4, 1, 0, 0}));
}

TEST(StampFile, BrokenFilesAreRefusedWhole) {
    TempDir dir;
    struct Case {
        std::size_t length;
        const char* reason;
    } const cases[] = {{0, "empty"}, {3, "3 bytes"}, {11, "11 bytes"}, {13, "13 bytes"}};
    // Valid lengths are 4, 12, 20 and so on. 11 and 13 lie on either side of one star, and 3 is
    // too short even for the size.
    for (const Case& c : cases) {
        const std::string path = dir.write("broken.sls", std::string(c.length, '\1'));
        try {
            readStampFile(path);
            ADD_FAILURE() << c.length << " bytes were read";
        } catch (const FormatError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
    EXPECT_THROW(readStampFile(dir.file("missing.sls")), IoError);
    // A folder is a failure to read, not a malformed stamp, so it is no FormatError.
    EXPECT_THROW(readStampFile(dir.path().string()), IoError);
}

TEST(StampNames, RefusedNames) {
    // Windows reserves the device names in any letter case, also before an extension or trailing
    // spaces, and counts the superscript digits 1 to 3, here as UTF-8 bytes, like plain ones. The
    // rules apply on every platform.
    const char* refused[] = {"",          ".",        "..",        "a/b",       "..\\up", "c:stamp",
                             "a<b",       "a>b",      "say\"hi\"", "a|b",       "what?",  "all*",
                             "tab\there", "bell\x07", "del\x7f",   "trailing ", "dot.",   "CON",
                             "con",       "Nul.txt",  "aux .sls",  "COM1",      "lpt9.x", "PRN",
                             "COM\xC2\xB9", "com\xC2\xB2.sls", "COM\xC2\xB3 .sls", "LPT\xC2\xB9",
                             "lpt\xC2\xB2", "LPT\xC2\xB3.txt"};
    for (const char* name : refused)
        EXPECT_TRUE(stampNameRefusal(name).has_value()) << '"' << name << '"';
    // Near misses that must pass: COM0 and LPT10 are no device names, a leading space is allowed,
    // and a character that merely shares the first byte with a superscript digit does not count as
    // one.
    const char* accepted[] = {"cluster", "My Stamp 2", "a.b", " lead", "COM0",
                              "CONSOLE", "LPT10",      "Åsa", "x-y_z",
                              "COM\xC2\xB9\xC2\xB9", "COM\xC2\xB4", "LPT\xC2\xBC", "COM\xE2\x81\xB0"};
    for (const char* name : accepted)
        EXPECT_EQ(stampNameRefusal(name), std::nullopt) << name;
}

TEST(StampNames, PathsStayInTheStampFolder) {
    // The program folder comes with its closing separator, and the same kind of separator is used
    // after slStamps.
    EXPECT_EQ(stampPath("/p/", "cluster"), "/p/slStamps/cluster.sls");
    EXPECT_EQ(stampPath("C:\\sl\\", "cluster"), "C:\\sl\\slStamps\\cluster.sls");
    EXPECT_THROW(stampPath("/p/", "../../etc/passwd"), StampNameError);
}

TEST(StampFolder, ListsStampFilesSortedWithoutRegardToCase) {
    TempDir dir;
    const std::string program = dir.path().string() + "/";
    // A missing folder gives no list at all, which callers can tell from an existing folder
    // without stamps.
    EXPECT_EQ(getStamps(program), std::nullopt);
    std::filesystem::create_directory(stampFolder(program));
    EXPECT_EQ(getStamps(program), std::vector<std::string>{});
    for (const char* file : {"B.sls", "x.txt", "a.sls", ".sls", "c.sls.bak", "D.SLS"})
        dir.write(std::string("slStamps/") + file, "\0\0\0\0");
    // A folder is not listed even when its name ends in .sls.
    std::filesystem::create_directory(stampFolder(program) + "/folder.sls");
#ifdef _WIN32
    // Windows file names take any letter case.
    EXPECT_EQ(getStamps(program), (std::vector<std::string>{"a", "B", "D"}));
#else
    EXPECT_EQ(getStamps(program), (std::vector<std::string>{"a", "B"}));
#endif
}

TEST(StampFolder, SaveCreatesTheFolderAndReplacesWithoutAsking) {
    TempDir dir;
    const std::string program = dir.path().string() + "/";
    saveStamp(program, "one", kThree);
    EXPECT_EQ(loadStamp(program, "one"), kThree);
    // The new stamp is 4 bytes and the old one 28, so the old content has to be cut off and not
    // just overwritten at the front.
    saveStamp(program, "one", {9, {}});
    EXPECT_EQ(loadStamp(program, "one"), (Stamp{9, {}}));
    EXPECT_THROW(saveStamp(program, "a/b", kThree), StampNameError);
    EXPECT_EQ(getStamps(program), std::vector<std::string>{"one"});
}

} // namespace

TEST(StampFolder, AFreshNameIsOneNoStampFileHas) {
    // Counting starts at 2 and takes the first gap, ignoring letter case. The first case saves
    // nothing, so a name must also be found while the stamp folder does not exist. In the last
    // case the saved file is newStamp.sls.bak.sls, which leaves newStamp unused.
    const struct {
        std::vector<std::string> files;
        std::string fresh;
    } cases[] = {
        {{}, "newStamp"},
        {{"ring30"}, "newStamp"},
        {{"newStamp"}, "newStamp2"},
        {{"NEWSTAMP", "newstamp2"}, "newStamp3"}, // the same files on Windows
        {{"newStamp", "newStamp3"}, "newStamp2"},
        {{"newStamp.sls.bak"}, "newStamp"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string programDir = dir.file("") ;
        for (const std::string& file : c.files)
            saveStamp(programDir, file, kThree);
        EXPECT_EQ(freshStampName(programDir), c.fresh) << testing::PrintToString(c.files);
    }
}
