/*
 * Checks how writeText hands UTF-8 text to an output device: as UTF-16 through writeConsole when
 * the device says it is a console, and as the unchanged bytes through writeBytes when it is not,
 * or when the console refuses. The tests drive it with FakeDevice, which keeps the two paths
 * apart, so a test can also see that the other path stayed unused.
 */
#include "util/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace starloom;

namespace {

// A console or a pipe that keeps what reaches it.
struct FakeDevice : OutputDevice {
    bool console = true;
    bool refuses = false;
    std::vector<std::u16string> calls;
    std::string bytes;
    bool isConsole() const override { return console; }
    bool writeConsole(std::u16string_view text) override {
        // A refused call leaves no trace in calls, so afterwards the text can show up only in
        // bytes.
        if (refuses)
            return false;
        calls.emplace_back(text);
        return true;
    }
    void writeBytes(std::string_view b) override { bytes.append(b); }
    std::u16string consoleText() const {
        std::u16string all;
        for (const auto& call : calls)
            all += call;
        return all;
    }
};

} // namespace

TEST(ConsoleOutput, AConsoleGetsUtf16AndAPipeTheBytes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // Each byte that belongs to no valid character becomes its own U+FFFD: the cut-off \xE6\x98
    // gives two, the surrogate \xED\xA0\x80 three.
    const Case cases[] = {
        {"ASCII", "{\"stars\": 3}\n", u"{\"stars\": 3}\n"},
        {"a German header", "Stra\xC3\x9F" "e S\xC3\xBC" "d", u"Straße Süd"},
        {"a Chinese folder", "C:\\Karten\\\xE6\x98\x9F\\g.map", u"C:\\Karten\\星\\g.map"},
        {"beyond the basic plane", "\xF0\x9F\x8C\x9F", u"\U0001F31F"},
        {"a code-page byte that is no UTF-8", "\xE9t\xE9", u"\uFFFDt\uFFFD"},
        {"a character cut short", "ab\xE6\x98", u"ab\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"a surrogate spelt in UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDevice console;
        writeText(console, c.utf8);
        EXPECT_EQ(console.consoleText(), c.utf16);
        EXPECT_EQ(console.bytes, "");
        FakeDevice pipe;
        pipe.console = false;
        writeText(pipe, c.utf8);
        EXPECT_EQ(pipe.bytes, c.utf8);
        EXPECT_TRUE(pipe.calls.empty());
    }
}

TEST(ConsoleOutput, LongTextGoesInPiecesThatKeepEachCharacterWhole) {
    // A pair of surrogates where the first piece would end.
    std::string utf8(8191, 'a');
    // Each star takes two UTF-16 units, so the text has 8191 + 6000 = 14191 of them. The first
    // star fills units 8191 and 8192, counted from 0, and a cut after 8192 units would split it.
    for (int i = 0; i < 3000; ++i)
        utf8 += "\xF0\x9F\x8C\x9F";
    FakeDevice console;
    writeText(console, utf8);
    ASSERT_GT(console.calls.size(), 1u);
    EXPECT_EQ(console.consoleText(), utf16Of(utf8));
    for (const auto& call : console.calls) {
        EXPECT_LE(call.size(), 8192u);
        const char16_t last = call.back();
        EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF) << "a piece ends inside a pair";
    }
}

TEST(ConsoleOutput, AConsoleThatRefusesGetsTheBytes) {
    FakeDevice console;
    console.refuses = true;
    writeText(console, "Stra\xC3\x9F" "e");
    EXPECT_EQ(console.bytes, "Stra\xC3\x9F" "e");
}
