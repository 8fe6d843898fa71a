// What the chart's cells keep of a star's name: its length where every byte
// is printable ASCII, which lets a paint bound its label without reading it.
#include "chart/StarCells.h"

#include <gtest/gtest.h>

#include <string>

using namespace starloom;

TEST(StarCells, NameBytesCountPrintableAsciiOnly) {
    const std::uint8_t odd = StarCells::kOddName;
    const struct {
        std::string name;
        std::uint8_t bytes;
    } cases[] = {
        {"", 0},
        {"    ", 0},
        {"Vega", 4},
        {"Vega" + std::string(36, ' '), 4},
        {"Alpha Centauri ~ {x}", 20},
        {"Stra\xdf" "e", odd},           // a Windows-1252 letter
        {"Beteigeuze \xdf", odd},        // past the first eight bytes
        {"ab\tc", odd},
        {"ab\x7f", odd},
        {std::string(254, 'a'), 254},
        {std::string(255, 'a'), odd},
        {std::string(300, 'a') + "   ", odd},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StarCells::nameBytesOf(c.name), c.bytes) << '"' << c.name << '"';
}
