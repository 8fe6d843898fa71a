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

TEST(Text, KindsOfTextFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        TextKind kind;
    } cases[] = {
        {"empty", "", TextKind::Ascii},
        {"ASCII", "Sol, Vega\r\n", TextKind::Ascii},
        {"two-byte character", "Caf\xc3\xa9", TextKind::Utf8},
        {"three- and four-byte characters", "\xe2\x82\xac \xf0\x9f\x8c\x9f", TextKind::Utf8},
        {"Windows-1252 letter", "Caf\xe9", TextKind::Other},
        {"cut-off character", "Caf\xc3", TextKind::Other},
        {"overlong form", "\xc0\xaf", TextKind::Other},
        {"surrogate", "\xed\xa0\x80", TextKind::Other},
        {"past Unicode", "\xf4\x90\x80\x80", TextKind::Other},
        {"lone continuation byte", "a\x80" "b", TextKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textKind(c.bytes), c.kind) << c.what;
}

TEST(Text, Utf8ToTheCodePageExactly) {
    EXPECT_EQ(utf8ToCp1252Exact("\xc3\x84 \xe2\x82\xac \xc5\x93").bytes, "\xc4 \x80 \x9c");
    EXPECT_FALSE(utf8ToCp1252Exact("\xc3\x84").unmappableAt);
    EXPECT_EQ(utf8ToCp1252Exact("ab\xce\xa9" "c").unmappableAt, 2u);
}

// Both conversions read UTF-8 alike: what the exact one refuses at an offset,
// the lenient one writes as one '?' per character or malformed byte.
TEST(Text, OneUtf8DecoderForBothConversions) {
    const struct {
        std::string utf8;
        std::string lenient;
        std::optional<std::size_t> refusedAt;
    } cases[] = {
        {"a\xC3\xA9" "b", "a\xE9" "b", std::nullopt},
        {"\xE2\x82\xAC", "\x80", std::nullopt},
        {"a\xE2\x98\x85" "b", "a?b", 1},           // a star sign has no byte
        {"\xF0\x9F\x98\x80!", "?!", 0},            // beyond the basic plane
        {"a\x80" "b", "a?b", 1},                   // a lone continuation byte
        {"a\xC3", "a?", 1},                        // cut short
        {"\xC3(", "?(", 0},                        // no continuation
        {"\xC0\x80", "??", 0},                     // overlong
        {"\xED\xA0\x80", "???", 0},                // a surrogate
        {"\xF4\x90\x80\x80", "????", 0},           // past Unicode
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.lenient) << c.lenient;
        EXPECT_EQ(utf8ToCp1252Exact(c.utf8).unmappableAt, c.refusedAt) << c.lenient;
    }
}
