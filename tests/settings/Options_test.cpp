/*
 * Checks how the text of the option fields turns into the values written to the settings store.
 * dirOf cuts a path after its last separator under the given PathSyntax, and pathValues uses the
 * program folder and three fields to build an ordered list of name and value pairs. The tables run
 * the same inputs through Windows and POSIX rules, because a backslash separates folders only
 * under the first. The last test also fixes the order of the pairs.
 */
#include "settings/Options.h"

#include <gtest/gtest.h>

#include <map>

using namespace starloom;

namespace {

// Puts the pairs into a map so that a case can look values up by name. The order is lost here, and
// operator[] on the result gives an empty string for a name that was not produced, so an empty
// expectation does not prove that the name was present.
std::map<std::string, std::string> stored(const OptionFields& fields, const std::string& programDir,
                                          const PathSyntax& syntax) {
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : pathValues(fields, programDir, syntax))
        values[name] = value;
    return values;
}

} // namespace

TEST(Options, DirOf) {
    struct Case {
        const char* path;
        const char* windows;
        const char* posix;
    };
    // The separator is kept, and text after the last one counts as a file name even if it is a
    // folder: "C:\Planets4" gives "C:\". Without any separator the result is empty. Windows rules
    // accept both slashes, also mixed in one path.
    const Case cases[] = {
        {"C:\\Planets4\\planets4.exe", "C:\\Planets4\\", ""},
        {"C:\\Planets4\\", "C:\\Planets4\\", ""},
        {"C:\\Planets4", "C:\\", ""},
        {"", "", ""},
        {"map2ps.exe", "", ""},
        {"/opt/planets4/planets4.exe", "/opt/planets4/", "/opt/planets4/"},
        {"/opt/planets4/", "/opt/planets4/", "/opt/planets4/"},
        {"/opt/planets4", "/opt/", "/opt/"},
        {"C:/games\\p4/planets4.exe", "C:/games\\p4/", "C:/games\\p4/"},
        {"/", "/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dirOf(c.path, kWindowsPaths), c.windows) << c.path;
        EXPECT_EQ(dirOf(c.path, kPosixPaths), c.posix) << c.path;
    }
}

TEST(Options, StoredValuesOfTheGamePath) {
    struct Case {
        const char* what;
        PathSyntax syntax;
        const char* programDir;
        const char* vgapPath;
        const char* vgap;
        const char* map;
    };
    // Map is the VGAP folder plus "data" and the separator of the syntax, but only while VGAP is
    // not empty. With "planets4.exe" VGAP becomes "", and Map falls back to the program folder
    // itself, with no "data" added.
    const Case cases[] = {
        {"game program", kWindowsPaths, "D:\\sl\\", "C:\\Planets4\\planets4.exe", "C:\\Planets4\\",
         "C:\\Planets4\\data\\"},
        {"game folder", kWindowsPaths, "D:\\sl\\", "C:\\Planets4\\", "C:\\Planets4\\",
         "C:\\Planets4\\data\\"},
        {"folder without its separator", kWindowsPaths, "D:\\sl\\", "C:\\Planets4", "C:\\",
         "C:\\data\\"},
        {"empty", kWindowsPaths, "D:\\sl\\", "", "", "D:\\sl\\"},
        {"no folder at all", kWindowsPaths, "D:\\sl\\", "planets4.exe", "", "D:\\sl\\"},
        {"posix program", kPosixPaths, "/home/u/sl/", "/opt/p4/planets4.exe", "/opt/p4/",
         "/opt/p4/data/"},
        {"posix folder", kPosixPaths, "/home/u/sl/", "/opt/p4/", "/opt/p4/", "/opt/p4/data/"},
        {"posix folder without its separator", kPosixPaths, "/home/u/sl/", "/opt/p4", "/opt/",
         "/opt/data/"},
        {"posix empty", kPosixPaths, "/home/u/sl/", "", "", "/home/u/sl/"},
        {"backslash is a name character on posix", kPosixPaths, "/home/u/sl/",
         "C:\\Planets4\\planets4.exe", "", "/home/u/sl/"},
    };
    for (const Case& c : cases) {
        auto values = stored({c.vgapPath, "", ""}, c.programDir, c.syntax);
        EXPECT_EQ(values["sl"], c.programDir) << c.what;
        EXPECT_EQ(values["VGAP"], c.vgap) << c.what;
        EXPECT_EQ(values["Map"], c.map) << c.what;
    }
}

TEST(Options, ToolPathsAndTheOrderOfWriting) {
    // Compared as a vector, so the sequence counts as well as the content. Map2Ps is cut to its
    // folder, while GV keeps the whole path of the program.
    const auto values = pathValues({"C:\\Planets4\\planets4.exe", "D:\\tools\\map2ps.exe",
                                    "D:\\gs\\gsview32.exe"},
                                   "D:\\sl\\", kWindowsPaths);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"sl", "D:\\sl\\"},
        {"VGAP", "C:\\Planets4\\"},
        {"Map", "C:\\Planets4\\data\\"},
        {"Map2Ps", "D:\\tools\\"},
        {"GV", "D:\\gs\\gsview32.exe"}};
    EXPECT_EQ(values, expected);

    struct Case {
        const char* map2Ps;
        const char* gv;
        PathSyntax syntax;
        const char* map2PsDir;
    };
    // A bare program name leaves Map2Ps empty, since there is no separator to cut at.
    const Case cases[] = {
        {"map2ps.exe", "gsview32.exe", kWindowsPaths, ""},
        {"/usr/local/bin/map2ps", "/usr/bin/gv", kPosixPaths, "/usr/local/bin/"},
        {"map2ps", "gv", kPosixPaths, ""},
        {"", "", kPosixPaths, ""},
    };
    for (const Case& c : cases) {
        auto v = stored({"", c.map2Ps, c.gv}, "/p/", c.syntax);
        EXPECT_EQ(v["Map2Ps"], c.map2PsDir) << c.map2Ps;
        EXPECT_EQ(v["GV"], c.gv) << c.gv; // unchanged
    }
}
