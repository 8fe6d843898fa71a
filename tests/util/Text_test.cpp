#include "util/Rounding.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <random>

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
        {"lone continuation byte",
         "a\x80"
         "b",
         TextKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textKind(c.bytes), c.kind) << c.what;
}

// The word-at-a-time scan against the byte-at-a-time one: long ASCII runs
// with characters of every length, broken ones and stray bytes at every
// offset from a word's start, and texts cut at every length.
TEST(Text, KindByWordsMatchesKindByBytes) {
    std::mt19937 random(11);
    const std::string pieces[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8c\x9f", "\xe9",
                                  "\xc3",     "\x80",         "\xed\xa0\x80",     "\xc0\xaf"};
    int kinds[3] = {};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int parts = static_cast<int>(random() % 4);
        for (int p = 0; p <= parts; ++p) {
            text.append(random() % 70, static_cast<char>('a' + random() % 26));
            if (random() % 3 != 0)
                text += pieces[random() % (random() % 2 ? 3 : 8)];
        }
        text.resize(random() % (text.size() + 1));
        const TextKind expected = textKindByByte(text);
        ++kinds[static_cast<int>(expected)];
        ASSERT_EQ(textKind(text), expected) << text;
        ASSERT_EQ(textKind(std::string_view(text).substr(text.size() / 3)),
                  textKindByByte(std::string_view(text).substr(text.size() / 3)))
            << text;
    }
    for (int count : kinds)
        EXPECT_GT(count, 100); // every kind came up often
}

TEST(Text, Utf8ToTheCodePageExactly) {
    EXPECT_EQ(utf8ToCp1252Exact("\xc3\x84 \xe2\x82\xac \xc5\x93").bytes, "\xc4 \x80 \x9c");
    EXPECT_FALSE(utf8ToCp1252Exact("\xc3\x84").unmappableAt);
    EXPECT_EQ(utf8ToCp1252Exact("ab\xce\xa9"
                                "c")
                  .unmappableAt,
              2u);
}

// Both conversions read UTF-8 alike: what the exact one refuses at an offset,
// the lenient one writes as one '?' per character or malformed byte.
TEST(Text, OneUtf8DecoderForBothConversions) {
    const struct {
        std::string utf8;
        std::string lenient;
        std::optional<std::size_t> refusedAt;
    } cases[] = {
        {"a\xC3\xA9"
         "b",
         "a\xE9"
         "b",
         std::nullopt},
        {"\xE2\x82\xAC", "\x80", std::nullopt},
        {"a\xE2\x98\x85"
         "b",
         "a?b", 1},                     // a star sign has no byte
        {"\xF0\x9F\x98\x80!", "?!", 0}, // beyond the basic plane
        {"a\x80"
         "b",
         "a?b", 1},                      // a lone continuation byte
        {"a\xC3", "a?", 1},              // cut short
        {"\xC3(", "?(", 0},              // no continuation
        {"\xC0\x80", "??", 0},           // overlong
        {"\xED\xA0\x80", "???", 0},      // a surrogate
        {"\xF4\x90\x80\x80", "????", 0}, // past Unicode
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.lenient) << c.lenient;
        EXPECT_EQ(utf8ToCp1252Exact(c.utf8).unmappableAt, c.refusedAt) << c.lenient;
    }
}

// The word-at-a-time value of a run of digits against a byte loop, whatever
// follows the run in its word: commas, signs, blanks, letters, bytes beyond
// ASCII.
TEST(Text, DigitsByWordsMatchByBytes) {
    std::mt19937 random(5);
    const char after[] = ",+ -:/a\xff\xb0\x3a\x2f"
                         "0123456789";
    for (int round = 0; round < 20000; ++round) {
        const unsigned digits = 1 + random() % 8;
        char window[8];
        std::uint32_t value = 0;
        for (unsigned i = 0; i < 8; ++i) {
            window[i] = i < digits ? static_cast<char>('0' + random() % 10)
                                   : after[random() % (sizeof after - 1)];
            if (i < digits)
                value = value * 10 + static_cast<std::uint32_t>(window[i] - '0');
        }
        std::uint64_t w = 0;
        for (int i = 7; i >= 0; --i) // the first byte lowest, whatever the machine
            w = w << 8 | static_cast<unsigned char>(window[i]);
        ASSERT_EQ(digitsValueOf8(w, digits), value) << std::string(window, 8);
    }
}
