// A file counts as changed by another program when its bytes differ from what
// was read or written, whatever its time says.
#include "map/MapFile.h"
#include "support/Stars.h"
#include "support/TempDir.h"
#include "util/FileStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

using namespace starloom;
using namespace starloom::test;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps line ends as given on every platform. The stream is a temporary, closed at the
// end of the statement, so the bytes are in the file before a caller sets its time.
void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

TEST(FileStamp, ChangedWhenTheBytesDiffer) {
    const std::string read = "VGA Planets 4 Map File one star";
    // Each case changes the file in its own way between stamp and check. The middle two are the
    // traps: a new time with equal bytes is no change, while other bytes with equal size and time
    // are one. A removed file does not count as changed.
    const struct {
        const char* what;
        std::function<void(const std::string&)> meanwhile;
        bool changed;
    } cases[] = {
        {"untouched", [](const std::string&) {}, false},
        {"written again with the same bytes, a later time",
         [&](const std::string& p) {
             write(p, read);
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
         },
         false},
        {"other bytes of the same size, the same time",
         [&](const std::string& p) {
             // Taken before the write and put back after it. Both texts are 31 bytes long, so
             // neither size nor time gives the change away.
             const auto time = fs::last_write_time(p);
             write(p, "VGA Planets 4 Map File two star");
             fs::last_write_time(p, time);
         },
         true},
        {"longer", [&](const std::string& p) { write(p, read + "s"); }, true},
        {"emptied", [](const std::string& p) { write(p, ""); }, true},
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.write("galaxy.map", read);
        // Made from the bytes in memory, as a reader would have them, and before the file is
        // touched.
        const FileStamp stamp = stampOf(read);
        c.meanwhile(path);
        EXPECT_EQ(changedSince(path, stamp), c.changed) << c.what;
    }
}

TEST(FileStamp, MapReadsAndWritesStampTheirBytes) {
    TempDir dir;
    for (const char* name : {"galaxy.map", "galaxy.txt"}) {
        const std::string path = dir.file(name);
        // Three stamps have to agree: the one the writer reports, one made from the bytes found on
        // disk, and the one the reader reports.
        FileStamp written;
        writeMapFile(path, "Head", {star(1, 2, 3, "Vega")}, &written);
        EXPECT_EQ(written, stampOf(TempDir::read(path))) << name;
        FileStamp read;
        readMapFile(path, &read);
        EXPECT_EQ(read, written) << name;
        EXPECT_FALSE(changedSince(path, read)) << name;
    }
}

// A stamp taken piece by piece, cut anywhere, is the stamp of the whole; and
// a change of any one byte, or of the length, changes it.
TEST(FileStamp, PiecesGiveTheStampOfTheWhole) {
    // A fixed seed, so a failure comes back with the same bytes and cuts on the next run.
    std::mt19937 random(5);
    for (const std::size_t size : {0u, 1u, 7u, 31u, 32u, 33u, 64u, 100u, 1000u, 70000u}) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        for (int cuts = 0; cuts < 20; ++cuts) {
            StampHasher hasher;
            for (std::size_t at = 0; at < size;) {
                // Pieces are 0 to 79 bytes long, the last one cut to what is left. An empty piece
                // is allowed and must not alter the stamp; for size 0, add is never called.
                const std::size_t n = std::min<std::size_t>(size - at, random() % 80);
                hasher.add(std::string_view(bytes).substr(at, n));
                at += n;
            }
            ASSERT_EQ(hasher.stamp(), stampOf(bytes)) << size;
        }
        // The pass below stamps whole strings for each byte, so its cost grows with the square of
        // the size. At 70000 bytes it would take far too long.
        if (size > 1000)
            continue;
        for (std::size_t i = 0; i < size; ++i) {
            std::string changed = bytes;
            // Flips a single bit, which always makes a different byte: at i = 10 it is bit 2, an
            // XOR with 4.
            changed[i] = static_cast<char>(changed[i] ^ (1 << (i % 8)));
            EXPECT_NE(stampOf(changed).hash, stampOf(bytes).hash) << size << " at " << i;
        }
        // Nothing but a zero byte is added, so a hash that ignored trailing zeros or the length
        // would not notice.
        EXPECT_NE(stampOf(bytes + '\0').hash, stampOf(bytes).hash) << size;
    }
}
