/*
 * Checks how the arguments of map2ps are read, which ones are refused, how help is recognised and
 * what runMap2Ps leaves on disk. Arguments pass through parseMap2PsArguments into options and a
 * map path without extension; from these come the ".map" that is read and the ".eps" that is
 * written.
 */
#include "export/Map2PsCommand.h"

#include "map/MapFile.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace starloom;
using namespace starloom::test;

TEST(Map2PsCommand, Arguments) {
    const Map2PsArguments initial = parseMap2PsArguments({"-a4", "-p7", "-g250", "/m/galaxy"});
    EXPECT_EQ(initial.options.paper, 4);
    EXPECT_FALSE(initial.options.regionKind);
    EXPECT_EQ(initial.options.fontSize, 7);
    EXPECT_FALSE(initial.options.legend);
    EXPECT_EQ(initial.options.grid, 250);
    EXPECT_EQ(initial.map, "/m/galaxy");
    EXPECT_EQ(epsPathOf(initial), "/m/galaxy.eps");

    // The cell's digit goes between the map's path and ".eps", so cell 9 of "a (b)" gives "a
    // (b)9.eps". Blanks and brackets in the path are kept.
    const Map2PsArguments all =
        parseMap2PsArguments({"-a0", "-n9", "-p5.5", "-l", "-g20", "my maps/a (b)"});
    EXPECT_EQ(all.options.paper, 0);
    EXPECT_EQ(all.options.regionKind, RegionKind::Ninth);
    EXPECT_EQ(all.options.cell, 9);
    EXPECT_EQ(all.options.fontSize, 5.5);
    EXPECT_TRUE(all.options.legend);
    EXPECT_EQ(all.map, "my maps/a (b)");
    EXPECT_EQ(epsPathOf(all), "my maps/a (b)9.eps");

    // -q5 and -n5 write the same file.
    EXPECT_EQ(epsPathOf(parseMap2PsArguments({"-q5", "galaxy"})), "galaxy5.eps");
    EXPECT_EQ(epsPathOf(parseMap2PsArguments({"-n5", "galaxy"})), "galaxy5.eps");
    // Without -g the grid is 0.
    EXPECT_EQ(parseMap2PsArguments({"galaxy"}).options.grid, 0);
}

TEST(Map2PsCommand, WrongArguments) {
    // Values just outside the ranges (paper 7, cells 0 and 10), missing or trailing characters, a
    // second map and an empty map name. "-pnan" is here because number parsers commonly accept
    // "nan".
    const std::vector<std::vector<std::string>> cases = {
        {},     {"-a7", "m"}, {"-a", "m"},  {"-a-1", "m"}, {"-q0", "m"},   {"-q10", "m"},
        {"-nx", "m"}, {"-p", "m"},   {"-pabc", "m"}, {"-p0", "m"},  {"-pnan", "m"},
        {"-gabc", "m"}, {"-g0", "m"}, {"-g", "m"},  {"-g250x", "m"}, {"-lx", "m"},
        {"-x", "m"},  {"m", "m"},    {""}};
    for (const auto& arguments : cases)
        EXPECT_THROW(parseMap2PsArguments(arguments), ConversionError)
            << (arguments.empty() ? "(none)" : arguments.front());
    // The message begins with the argument at fault. That these arguments do throw is already
    // checked by the loop above.
    try {
        parseMap2PsArguments({"-gabc", "m"});
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, 6), "-gabc:");
    }
}

TEST(Map2PsCommand, HelpAnywhereAndNothingElse) {
    // Only the exact words "--help" and "-h" count, at any position, even next to a map's name.
    const struct {
        std::vector<std::string> arguments;
        bool help;
    } cases[] = {
        {{"--help"}, true},       {{"-h"}, true},      {{"-a4", "--help"}, true},
        {{"-h", "galaxy"}, true}, {{"galaxy"}, false}, {{"-a4", "galaxy"}, false},
        {{"--helpful"}, false},   {{"-help"}, false},  {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asksForHelp(c.arguments), c.help)
            << (c.arguments.empty() ? "(none)" : c.arguments.back());
    const std::string help = map2PsHelp();
    EXPECT_EQ(help.substr(0, std::string(kMap2PsUsage).size()), kMap2PsUsage);
    for (const char* option : {"-aN", "-qK", "-nK", "-pN", "-l ", "-gN", "MAP ", ".map"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(Map2PsCommand, BrokenMapWritesNothing) {
    TempDir dir;
    // One map is cut short after its opening words, one has a letter where a number belongs, and
    // "missing" is never created.
    dir.write("broken.map", "VGA Planets 4 Map File truncated");
    dir.write("text.map", "<header>\n1,2,3,x\n");
    for (const char* name : {"broken", "text", "missing"}) {
        const Map2PsArguments arguments = parseMap2PsArguments({dir.file(name)});
        EXPECT_ANY_THROW(runMap2Ps(arguments)) << name;
        EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(name) + ".eps"))) << name;
    }
    // A map without stars is still valid. The path returned is that of the file written.
    writeMapFile(dir.file("good.map"), "h", {});
    EXPECT_EQ(runMap2Ps(parseMap2PsArguments({"-q3", dir.file("good")})), dir.file("good3.eps"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("good3.eps")));
}
