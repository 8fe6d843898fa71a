#include "util/Rounding.h"
#include "util/Text.h"

#include <gtest/gtest.h>

using namespace starloom;

TEST(Text, TrimControlRemovesCodesUpToBlank) {
    EXPECT_EQ(trimControl(std::string("\0\t x y \r\n", 9)), "x y");
    EXPECT_EQ(trimControl("   "), "");
    EXPECT_EQ(trimControl("\xA0z\xA0"), "\xA0z\xA0"); // no-break space is a character
}

TEST(Text, Cp1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(cp1252ToUtf8("\xE9"), "\xC3\xA9");     // e acute
    EXPECT_EQ(utf8ToCp1252("\xE2\x98\x85"), "?");    // a star sign has no byte
}

TEST(Text, RoundHalfEven) {
    const std::pair<double, std::int64_t> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {-0.5, 0},
                                                     {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}
