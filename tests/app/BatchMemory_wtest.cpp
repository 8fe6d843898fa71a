// Every batch mode that runs out of memory says so and names its file; no
// "std::bad_alloc" reaches the user. Run with the address space cut to a
// little more than the process holds, with inputs that need far more.
#include "app/CommandLine.h"
#include "app/EditBatch.h"
#include "chart/RenderCommand.h"
#include "export/Map2PsCommand.h"
#include "generate/GenerateCommand.h"
#include "map/MapFile.h"
#include "stamps/Stamp.h"
#include "stamps/StampCommand.h"
#include "support/AddressSpaceLimit.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace starloom;
using starloom::test::AddressSpaceLimit;
using starloom::test::TempDir;

namespace {

// Each record a different name, so that nothing is shared.
std::string namesFile(std::size_t records) {
    // A record is 40 bytes of name and one byte of value 1, so the million records asked for below
    // make 41,000,000 bytes, reserved at once to avoid regrowing the string.
    std::string bytes;
    bytes.reserve(records * 41);
    for (std::size_t i = 0; i < records; ++i) {
        std::string name = "Name " + std::to_string(i);
        // Pads with blanks to the fixed width. The longest name made below, "Name 999999", has 11
        // characters, so nothing is cut.
        name.resize(40, ' ');
        bytes += name;
        bytes += '\1';
    }
    return bytes;
}

Stamp bigStamp(std::int32_t stars) {
    Stamp stamp;
    stamp.size = 100;
    stamp.stars.reserve(static_cast<std::size_t>(stars));
    // The index becomes column and row, so no two stars share a position: star 2999 is at 2999, 0
    // and star 3000 at 0, 1. Three million stars fill 1000 rows of 3000.
    for (std::int32_t i = 0; i < stars; ++i)
        stamp.stars.push_back({i % 3000, i / 3000});
    return stamp;
}

} // namespace

TEST(BatchMemory, EveryModeNamesItsFileWhenMemoryRunsShort) {
    if (starloom::test::kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#ifdef _WIN32
    GTEST_SKIP() << "a job's limit counts the whole process, not what it adds";
#endif
    TempDir dir;
    TStars star;
    star.x = 1000;
    star.y = 1000;
    star.starType = 3;
    star.name = "Sol";
    const std::string map = dir.file("small.map");
    writeMapFile(map, "small", {star});
    const std::string names = dir.write("names.sl", namesFile(1000000));
    const std::string stamp = dir.file("big.sls");
    writeStampFile(stamp, bigStamp(3000000));
    const std::string out = dir.file("out.map");

    // Parses the arguments at once, before any limit is set, and returns a function that owns the
    // request. Only runEdit is left to run under the limit.
    auto edit = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {map, out});
        return [request = parseEditArguments(args)] { runEdit(request); };
    };
    GenerateOptions generate;
    generate.out = out;
    generate.request.width = 3000;
    generate.request.height = 3000;
    generate.request.count = 100;
    generate.namesFile = names;
    RenderRequest render;
    render.in = map;
    render.out = dir.file("big.png");
    // 16384 x 16384 is 268,435,456 pixels: even at one byte each that is 256 MiB, four times the
    // limit set below.
    render.width = 16384;
    render.height = 16384;
    RenderRequest renderJpeg = render;
    renderJpeg.out = dir.file("big.jpg");
    // A page of a million stars: its map reads, its PostScript does not fit.
    const std::string bigMap = dir.file("million.map");
    writeMapFile(bigMap, "million", std::vector<TStars>(1000000, star));
    Map2PsArguments map2ps;
    // Given without its extension; the message must still name the file with it, as bigMap in the
    // table does.
    map2ps.map = dir.file("million");

    const struct {
        const char* mode;
        std::function<void()> run;
        std::string file; // named in the message
    } cases[] = {
        {"--render", [&] { runRender(render); }, map},
        {"--render to JPEG", [&] { runRender(renderJpeg); }, map},
        {"--stamp-info", [&] { stampInfoJson(stamp); }, stamp},
        {"--edit --stamp", edit({"--stamp", stamp + "@1000,1000"}), stamp},
        {"--edit --reroll-names --names", edit({"--reroll-names", "--names", names}), names},
        {"--generate --names", [&] { runGenerate(generate); }, names},
        {"map2ps", [&] { runMap2Ps(map2ps); }, bigMap},
    };
    for (const auto& c : cases) {
        std::string message;
        {
            // The limit of 64 MiB lasts for this block only, so the checks below run after it has
            // ended. The message is declared outside to outlive the block. A mode that does not
            // throw leaves it empty, and the first check then fails.
            AddressSpaceLimit limit(std::size_t{64} << 20);
            try {
                c.run();
            } catch (const std::exception& e) {
                message = e.what();
            }
        }
        EXPECT_NE(message.find("Not enough memory"), std::string::npos) << c.mode << ": " << message;
        EXPECT_NE(message.find(c.file), std::string::npos) << c.mode << ": " << message;
        EXPECT_EQ(message.find("bad_alloc"), std::string::npos) << c.mode << ": " << message;
    }
}
