// The text writer writes only what its reader gives back: a header or a name
// with a line end or a zero byte inside is refused and nothing is written.
#include "map/MapFile.h"

#include "support/Stars.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace starloom;
using namespace starloom::test;

namespace {

// Each case puts one breaking byte inside either the header or the second star's name. It stands
// in the middle of the text because such bytes are trimmed at the ends and would not lead to a
// refusal.
struct RefusalCase {
    const char* what;
    std::string header;
    std::string secondName;
    const char* expected; // in the message
};

// Strings with a zero byte are given with their length, as a plain literal would end at the zero.
const RefusalCase kRefusals[] = {
    {"line feed in a name", "map", "Al\ngol", "The name of star 2 holds a line feed"},
    {"carriage return in a name", "map", "Al\rgol", "The name of star 2 holds a carriage return"},
    {"zero byte in a name", "map", std::string("Al\0gol", 6), "The name of star 2 holds a zero byte"},
    {"line feed in the header", "my\nmap", "Algol", "The header holds a line feed"},
    {"carriage return in the header", "my\rmap", "Algol", "The header holds a carriage return"},
    {"zero byte in the header", std::string("my\0map", 6), "Algol", "The header holds a zero byte"},
};

} // namespace

TEST(TextMapRefusal, BreakingBytesAreRefusedAndNothingIsWritten) {
    for (const RefusalCase& c : kRefusals) {
        TempDir dir;
        // An older file is already in place, so the check after the refusal also notices a file
        // that was emptied or half written.
        const std::string path = dir.write("old.txt", "<old>\r\n1,2,3,x\r\n");
        const std::vector<TStars> stars{star(1, 2, 3, "Vega"), star(4, 5, 6, c.secondName)};
        try {
            writeMapFile(path, c.header, stars);
            ADD_FAILURE() << c.what << ": written";
        } catch (const SaveRefused& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
            // The message also has to mention the binary form, which can hold the refused text.
            EXPECT_NE(text.find(".map"), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(TempDir::read(path), "<old>\r\n1,2,3,x\r\n") << c.what;
        // The binary form holds the same content.
        const std::string binary = dir.file("same.map");
        writeMapFile(binary, c.header, stars);
        // Only as many bytes as the name has are compared, so whatever the binary form leaves
        // after it does not matter.
        EXPECT_EQ(readMapFile(binary).stars[1].name.str().substr(0, c.secondName.size()),
                  c.secondName)
            << c.what;
    }
}

TEST(TextMapRefusal, BreakingBytesAtTheEndsAreTrimmedAndReadBack) {
    TempDir dir;
    const std::string path = dir.file("ends.txt");
    // Trimming comes before the refusal, so this save succeeds although both the header and the
    // names carry breaking bytes. The blank inside "my map" stays.
    writeMapFile(path, std::string("\0 my map\r\n", 10),
                 {star(1, 2, 3, std::string("\nVega\0", 6)), star(4, 5, 6, "Algol\r")});
    const MapContent back = readMapFile(path);
    EXPECT_EQ(back.header, "my map");
    ASSERT_EQ(back.stars.size(), 2u);
    EXPECT_EQ(back.stars[0].name, "Vega");
    EXPECT_EQ(back.stars[1].name, "Algol");
}

TEST(TextMapRefusal, CodePageBytesThatLookLikeUtf8ReadBackAsTheyWere) {
    struct Case {
        const char* what;
        std::string header, name;
    };
    // The bytes C3 A9 are two characters in the code page but a single one in UTF-8. A reader that
    // guesses the encoding from the bytes alone would return one character, so the file has to be
    // written in a way that brings both bytes back.
    const Case cases[] = {
        {"a name like UTF-8", "plain", "\xC3\xA9toile"},    // "Ã©toile" in the code page
        {"a header like UTF-8", "\xC6\x92z", "Vega"},       // "Æ’z"
        {"one byte that is no UTF-8", "\xE9t\xE9", "\xC3\xA9"}, // stays as it is
        {"the code page's holes", "\x81\x8D", "\x8F\x90\x9D"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("round.txt");
        writeMapFile(path, c.header, {star(1, 2, 3, c.name)});
        const MapContent back = readMapFile(path);
        EXPECT_EQ(back.header, c.header) << c.what;
        ASSERT_EQ(back.stars.size(), 1u) << c.what;
        EXPECT_EQ(back.stars[0].name, c.name) << c.what;
    }
}
