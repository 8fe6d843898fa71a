// A binary map read from its file in pieces gives what a plain decoding of
// the whole file's bytes gives: the same stars in the same order, the same
// header, the same error and message, wherever the tables lie; and so does
// the summary for --info, which reads only the coordinates.
#include "map/MapFile.h"

#include "support/TempDir.h"
#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/FileStamp.h"

#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

using namespace starloom;
using namespace starloom::test;

namespace {

// The outcome of a reading: what it gives, or the kind and text of its error.
template <class Result> struct Outcome {
    Result content;
    std::string error;
};

template <class Read> auto outcomeOf(Read read) {
    Outcome<decltype(read())> outcome;
    try {
        outcome.content = read();
    } catch (const std::exception& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
}

// The stars as the file's layout describes them, one record at a time
// straight from the bytes; only for headers that parseBinaryMap accepts.
std::vector<TStars> plainStars(const std::string& bytes) {
    const std::int32_t count = readI32(bytes, 100);
    const std::size_t coords = static_cast<std::size_t>(readI32(bytes, 104) - 1);
    const std::size_t names = static_cast<std::size_t>(readI32(bytes, 108) - 1);
    std::vector<TStars> stars;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        TStars star;
        star.x = readU16(bytes, coords + 6 * i);
        star.y = readU16(bytes, coords + 6 * i + 2);
        star.starType = readU16(bytes, coords + 6 * i + 4);
        star.name = bytes.substr(names + 40 * i, 40);
        stars.push_back(star);
    }
    return stars;
}

// A random binary map: random bytes under a header whose count and table
// positions are chosen to hit the odd cases (no star, one star, more stars
// than one piece holds, tables overlapping each other or the header, a name
// table before the coordinates, positions before the file or past its end,
// a file that ends inside a table, a broken magic text).
std::string randomMap(std::mt19937& random) {
    static const std::int32_t counts[] = {0, 1, 2, 3, 17, 4095, 4096, 4097, 9000, -1};
    std::int32_t count = counts[random() % std::size(counts)];
    if (random() % 4 == 0)
        count = static_cast<std::int32_t>(random() % 300);
    const std::int64_t stars = count < 0 ? 0 : count;
    std::int64_t coordPos = 120;
    std::int64_t namePos = 6 * stars + 145;
    switch (random() % 7) {
    case 0:
        break; // as written by this program
    case 1:
        coordPos = 1 + random() % 200;
        break; // inside the header, or not
    case 2:
        namePos = coordPos + random() % (6 * stars + 1);
        break; // overlapping
    case 3:
        std::swap(coordPos, namePos);
        namePos = 120;
        coordPos = 40 * stars + 121;
        break;
    case 4:
        namePos = coordPos;
        break; // both at one place
    case 5:
        coordPos = static_cast<std::int64_t>(random() % 3) - 1;
        break; // 0 and -1
    default:
        namePos += static_cast<std::int64_t>(random() % 7) - 3;
        break;
    }
    std::int64_t size = std::max(coordPos - 1 + 6 * stars, namePos - 1 + 40 * stars);
    size = std::max<std::int64_t>(size, 112) + random() % 50;
    if (random() % 5 == 0) // ends early, maybe inside the header or the magic text
        size = static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(size + 1));
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 112)), '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() % 3 == 0 ? ' ' + random() % 95 : random());
    bytes.replace(0, kMagicLength, kMapMagic);
    if (random() % 20 == 0)
        bytes[random() % kMagicLength] ^= 1;
    writeI32(bytes, 100, count);
    writeI32(bytes, 104, static_cast<std::int32_t>(coordPos));
    writeI32(bytes, 108, static_cast<std::int32_t>(namePos));
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

} // namespace

TEST(BinaryMapPieces, ReadingTheFileMatchesThePlainDecoding) {
    TempDir dir;
    const std::string path = dir.file("random.map");
    std::mt19937 random(20);
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = randomMap(random);
        dir.write("random.map", bytes);
        const auto plain = outcomeOf([&] { return parseBinaryMap(bytes, path); });
        FileStamp stamp;
        const auto withStamp = outcomeOf([&] { return readMapFile(path, &stamp); });
        const auto inPieces = outcomeOf([&] { return readMapFile(path); });
        const auto summary = outcomeOf([&] { return readMapSummary(path); });
        ASSERT_EQ(inPieces.error, plain.error) << round;
        ASSERT_EQ(withStamp.error, plain.error) << round;
        ASSERT_EQ(summary.error, plain.error) << round;
        if (!plain.error.empty())
            continue;
        ++read;
        EXPECT_EQ(stamp, stampOf(bytes)) << round;
        ASSERT_EQ(plain.content.stars, plainStars(bytes)) << round;
        ASSERT_EQ(inPieces.content.header, plain.content.header) << round;
        ASSERT_EQ(inPieces.content.stars, plain.content.stars) << round;
        ASSERT_EQ(withStamp.content.header, plain.content.header) << round;
        ASSERT_EQ(withStamp.content.stars, plain.content.stars) << round;
        ExtentScan extent;
        for (const TStars& star : plain.content.stars)
            extent.add(star.x, star.y);
        EXPECT_EQ(summary.content.header, plain.content.header) << round;
        EXPECT_EQ(summary.content.stars, static_cast<std::int64_t>(plain.content.stars.size()))
            << round;
        EXPECT_EQ(summary.content.extent, plain.content.stars.empty() ? Extent{} : extent.extent())
            << round;
    }
    // Both outcomes came up often enough to mean something.
    EXPECT_GT(read, 100);
    EXPECT_LT(read, 350);
}
