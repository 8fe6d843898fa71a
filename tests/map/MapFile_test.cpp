/*
 * Checks the binary and the text form of star maps: exact bytes, parsed values, error messages and
 * files on disk. The first tests compare against literal bytes and hand-written tables. Later ones
 * send seeded random maps down two routes, such as the fast and the line-by-line text reading or
 * the summary and the whole read, and demand the same result or the same error. brokenFiles serves
 * both the test of messages and the test of summaries, and randomLine feeds three of the text
 * tests. The seeds are constants, so a failing round comes back on the next run, but one more or
 * one fewer draw in a generator changes all the input after it.
 */
#include "map/MapFile.h"
#include "map/TextMapReader.h"

#include "support/Stars.h"
#include "support/TempDir.h"
#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

using namespace starloom;
using namespace starloom::test;

namespace {

// Brings the text to exactly n characters, as in a fixed-width field of the binary form: blanks go
// at the end, and a longer text would be cut.
std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

} // namespace

TEST(MapFile, BinaryLayoutOfTwoStars) {
    const std::string bytes =
        encodeBinaryMap("My map", {star(1500, 2200, 12, "Vega"), star(1, 2, 3, "Sol")});
    // 112 bytes of header, 7 zero bytes, 2 * 6 of coordinates, 25 zero bytes and 2 * 40 of names
    // make 236.
    ASSERT_EQ(bytes.size(), 236u);
    EXPECT_EQ(bytes.substr(0, 23), "VGA Planets 4 Map File ");
    EXPECT_EQ(bytes.substr(23, 77), padded("My map", 77));
    EXPECT_EQ(readI32(bytes, 100), 2);
    // Table positions in the header count from 1: the 120 here means offset 119, where the first x
    // is read below, and the 157 means offset 156, where the first name starts.
    EXPECT_EQ(readI32(bytes, 104), 120);
    EXPECT_EQ(readI32(bytes, 108), 157);
    EXPECT_EQ(bytes.substr(112, 7), std::string(7, '\0'));
    EXPECT_EQ(readU16(bytes, 119), 1500);
    EXPECT_EQ(readU16(bytes, 121), 2200);
    EXPECT_EQ(readU16(bytes, 123), 12);
    // The coordinates end at 119 + 2 * 6 = 131, and the gap up to the names at 156 has to be zero
    // bytes.
    EXPECT_EQ(bytes.substr(131, 25), std::string(25, '\0'));
    EXPECT_EQ(bytes.substr(156, 40), padded("Vega", 40));
    EXPECT_EQ(bytes.substr(196, 40), padded("Sol", 40));
}

TEST(MapFile, BinaryEdgesOfWriting) {
    // Without stars the file ends right after the header's numbers: neither the gap of 7 bytes nor
    // the one of 25 is written.
    EXPECT_EQ(encodeBinaryMap("", {}).size(), 112u);
    const std::string longName(45, 'n');
    const std::string longHeader(90, 'h');
    const std::string bytes = encodeBinaryMap(longHeader, {star(0, 0, 1, longName)});
    // Each star takes 46 bytes, 6 of coordinates and 40 of name. The other 144 are the header's
    // 112 and the two gaps of 7 and 25.
    EXPECT_EQ(bytes.size(), 46u + 144u);
    // The binary fields have fixed widths, so a header of 90 characters loses 13 and a name of 45
    // loses 5, with no mark that anything was cut. The name starts at 119 + 6 + 25 = 150.
    EXPECT_EQ(bytes.substr(23, 77), std::string(77, 'h'));
    EXPECT_EQ(bytes.substr(150, 40), std::string(40, 'n'));
    // Text keeps the whole name and header.
    const MapContent text = parseTextMap(encodeTextMap(longHeader, {star(0, 0, 1, longName)}), "t");
    EXPECT_EQ(text.header, longHeader);
    EXPECT_EQ(text.stars.at(0).name, longName);
}

TEST(MapFile, BinaryRoundTripKeepsPadding) {
    const std::vector<TStars> stars = {star(65535, 0, 21, "Alpha"), star(30000, 30000, 0, "")};
    // The values sit at the edges of 16 bits and the second name is empty. The parser hands header
    // and names back with their blanks, so what went in as "Alpha" comes out 40 characters long;
    // callers that want the bare text must trim it.
    const MapContent back = parseBinaryMap(encodeBinaryMap("  Head  ", stars), "m.map");
    EXPECT_EQ(back.header, padded("  Head  ", 77));
    ASSERT_EQ(back.stars.size(), 2u);
    EXPECT_EQ(back.stars[0].name, padded("Alpha", 40));
    EXPECT_EQ(back.stars[0].x, 65535);
    EXPECT_EQ(back.stars[0].starType, 21);
    EXPECT_EQ(back.stars[1].name, std::string(40, ' '));
    // Written as text, the padding goes.
    EXPECT_EQ(encodeTextMap(back.header, back.stars),
              "<Head>\r\n65535,0,21,Alpha\r\n30000,30000,0,\r\n");
}

TEST(MapFile, BinaryTablesAreReadWhereTheHeaderPutsThem) {
    // Name table first, coordinates after it, with a gap.
    std::string bytes(300, '\0');
    // The header is built by hand because encodeBinaryMap always puts the coordinates first. A
    // reader that assumed the usual offsets 119 and 125 + 25 instead of using the two positions
    // would find zero bytes here.
    bytes.replace(0, 23, kMapMagic);
    bytes.replace(23, 77, std::string(77, ' '));
    writeI32(bytes, 100, 1);
    writeI32(bytes, 108, 151); // names at offset 150
    writeI32(bytes, 104, 201); // coordinates at offset 200
    bytes.replace(150, 40, padded("Far", 40));
    writeU16(bytes, 200, 7);
    writeU16(bytes, 202, 8);
    writeU16(bytes, 204, 9);
    const MapContent m = parseBinaryMap(bytes, "m.map");
    ASSERT_EQ(m.stars.size(), 1u);
    EXPECT_EQ(m.stars[0].x, 7);
    EXPECT_EQ(m.stars[0].y, 8);
    EXPECT_EQ(m.stars[0].starType, 9);
    EXPECT_EQ(m.stars[0].name, padded("Far", 40));
}

TEST(MapFile, NoStarsWhateverTheTablesPositionsSay) {
    // A map without stars: its table positions point nowhere and are never read.
    for (const std::int32_t position : {0, -7, 1, 2147483647}) {
        // Just the 112 header bytes, so any check of the positions against the file's size would
        // refuse this map. The count of 0 has to be looked at before the positions are.
        std::string bytes(112, '\0');
        bytes.replace(0, 23, kMapMagic);
        bytes.replace(23, 77, padded("Empty", 77));
        writeI32(bytes, 100, 0);
        writeI32(bytes, 104, position);
        writeI32(bytes, 108, position);
        const MapContent m = parseBinaryMap(bytes, "m.map");
        EXPECT_TRUE(m.stars.empty()) << position;
        EXPECT_EQ(m.header, padded("Empty", 77)) << position;
    }
}

TEST(MapFile, TextReading) {
    struct Case {
        const char* what;
        std::string text;
        std::string header;
        std::vector<TStars> stars;
    };
    // Only the first three commas separate fields, so a name may hold more of them. The header is
    // its line without the first and the last character, whatever these are, which leaves nothing
    // of "<>" or "ab". Numbers may have blanks, tabs, a plus or leading zeros around or before
    // them. Text that is valid UTF-8 is turned into the code page, and other high bytes are kept
    // as they are.
    const Case cases[] = {
        {"example line", "<x>\r\n1500,2200,12,Vega\r\n", "x", {star(1500, 2200, 12, "Vega")}},
        {"blanks and inner comma",
         "<My map>\r\n100, 200 ,5,  Alpha, the first  \r\n",
         "My map",
         {star(100, 200, 5, "Alpha, the first")}},
        {"LF line ends",
         "<a b>\n1,2,3,x\n4,5,6,y",
         "a b",
         {star(1, 2, 3, "x"), star(4, 5, 6, "y")}},
        {"no name", "<h>\r\n1,2,3,\r\n", "h", {star(1, 2, 3, "")}},
        {"header of two characters", "<>\r\n", "", {}},
        {"short header line", "ab\r\n", "", {}},
        {"header brackets are not checked", "[abc]\r\n", "abc", {}},
        {"empty file", "", "", {}},
        {"largest values", "<h>\r\n65535,0,65535,z\r\n", "h", {star(65535, 0, 65535, "z")}},
        {"leading zeros", "<h>\r\n000065535,07,00021,n\r\n", "h", {star(65535, 7, 21, "n")}},
        {"tabs trimmed", "<h>\r\n\t7\t,8,9,\tn\t\r\n", "h", {star(7, 8, 9, "n")}},
        {"leading plus", "<h>\r\n+7,+0008, +9 ,n\r\n", "h", {star(7, 8, 9, "n")}},
        {"UTF-8 read in the code page",
         "<Caf\xc3\xa9>\r\n1,2,3,\xc3\x84gir \xe2\x82\xac\r\n",
         "Caf\xe9",
         {star(1, 2, 3, "\xc4gir \x80")}},
        {"UTF-8 with a byte order mark",
         "\xef\xbb\xbf<h>\r\n1,2,3,\xc3\xa9\r\n",
         "h",
         {star(1, 2, 3, "\xe9")}},
        {"ASCII after a byte order mark",
         "\xef\xbb\xbf<h>\r\n1,2,3,n\r\n",
         "h",
         {star(1, 2, 3, "n")}},
        {"Windows-1252 taken as it is",
         "<h>\r\n1,2,3,\xc4gir \xe9\r\n",
         "h",
         {star(1, 2, 3, "\xc4gir \xe9")}},
    };
    for (const auto& c : cases) {
        const MapContent m = parseTextMap(c.text, "t.txt");
        EXPECT_EQ(m.header, c.header) << c.what;
        EXPECT_EQ(m.stars, c.stars) << c.what;
    }
}

TEST(MapFile, TextWritingTrimsAndEndsLinesWithCrLf) {
    EXPECT_EQ(encodeTextMap(" \t My map  ", {star(1500, 2200, 12, "  Vega  "), star(0, 0, 0, "")}),
              "<My map>\r\n1500,2200,12,Vega\r\n0,0,0,\r\n");
}

namespace {

// One damaged file. The name and the bytes together decide which parser gets it, and the error
// must be of the right kind and contain both the name and the text in mentions.
struct BrokenFile {
    const char* what;
    std::string name;
    std::string bytes;
    bool format; // FormatError, else IoError
    std::string mentions;
};

std::vector<BrokenFile> brokenFiles() {
    // This map has the 236 bytes of the layout test, with coordinates in bytes 119 to 130 and
    // names in 156 to 235. The cuts below are chosen by that: 125 falls among the coordinates, 200
    // among the names.
    const std::string good = encodeBinaryMap("hdr", {star(1, 2, 3, "A"), star(4, 5, 6, "B")});
    // Works on a copy, so each case differs from the good map in one number only.
    auto withI32 = [&](std::size_t at, std::int32_t value) {
        std::string b = good;
        writeI32(b, at, value);
        return b;
    };
    return {
        {"empty binary", "m.map", "", false, "magic"},
        {"inside the magic", "m.map", good.substr(0, 10), false, "magic"},
        {"bad magic", "m.map", "VGA Planets 3 Map File " + good.substr(23), true, "VGA Planets 4"},
        {"inside the header text", "m.map", good.substr(0, 60), false, "header"},
        {"inside the count", "m.map", good.substr(0, 102), false, "header"},
        {"inside the table positions", "m.map", good.substr(0, 110), false, "header"},
        {"inside the coordinates", "m.map", good.substr(0, 125), false, "coordinate table"},
        {"inside the names", "m.map", good.substr(0, 200), false, "name table"},
        {"one byte short", "m.map", good.substr(0, good.size() - 1), false, "name table"},
        {"negative count", "m.map", withI32(100, -1), true, "negative star count (-1)"},
        {"huge count", "m.map", withI32(100, 0x7FFFFFFF), false, "2147483647"},
        {"names past the end", "m.map", withI32(108, 1000), false, "name table"},
        {"coordinates before the start", "m.map", withI32(104, 0), false, "coordinate table"},
        {"coordinates at a negative place", "m.map", withI32(104, -50000), false,
         "coordinate table"},
        {"a binary map cut short in a text map's name", "m.txt", good.substr(0, 105), false,
         "the header"},
        {"bad number", "t.txt", "<h>\r\n1,x2,3,n\r\n", true, "line 2"},
        {"negative number", "t.txt", "<h>\r\n1,2,3,n\r\n-1,2,3,n\r\n", true, "line 3"},
        {"number too large", "t.txt", "<h>\r\n65536,2,3,n\r\n", true, "65536"},
        {"six digits", "t.txt", "<h>\r\n1,123456,3,n\r\n", true, "123456"},
        {"too few commas", "t.txt", "<h>\r\n1,2,3\r\n", true, "commas"},
        {"empty field", "t.txt", "<h>\r\n1,,3,n\r\n", true, "y"},
        {"empty line", "t.txt", "<h>\r\n1,2,3,n\r\n\r\n4,5,6,m\r\n", true, "line 3"},
        {"trailing empty line", "t.txt", "<h>\r\n1,2,3,n\r\n\r\n", true, "empty"},
        {"only a plus", "t.txt", "<h>\r\n+,2,3,n\r\n", true, "\"+\""},
        {"two signs", "t.txt", "<h>\r\n1,+-2,3,n\r\n", true, "+-2"},
        {"a UTF-8 name the code page lacks", "t.txt",
         "<h>\r\n1,2,3,\xc3\xa9\r\n4,5,6,\xce\xa9mega\r\n", true, "line 3"},
    };
}

} // namespace

TEST(MapFile, BrokenFilesSayWhatIsWrong) {
    for (const auto& c : brokenFiles()) {
        // An exception of any other type is caught by neither handler and ends the whole test, so
        // the remaining cases would not run.
        try {
            isBinaryMap(c.name, c.bytes) ? parseBinaryMap(c.bytes, c.name)
                                         : parseTextMap(c.bytes, c.name);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FormatError& e) {
            // Reaching this handler is only half the check: the case itself must have asked for a
            // FormatError. The IoError handler asks for the opposite.
            EXPECT_TRUE(c.format) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << c.what;
        } catch (const IoError& e) {
            EXPECT_FALSE(c.format) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << c.what;
        }
    }
}

TEST(MapFile, NameAndContentDecideTheForm) {
    const std::string binary = encodeBinaryMap("Straße", {star(1, 2, 3, "A")});
    const std::string text = encodeTextMap("Text map", {star(1, 2, 3, "A")});
    // The magic alone, without the header's numbers: the name decides.
    const std::string magicOnly = std::string(kMapMagic, kMagicLength) + std::string(77, ' ');
    // A named string, because several cases refer to it through the reference in Case.
    const std::string empty;
    struct Case {
        const char* name;
        // A reference, so the long strings are not copied into every row. The rows made from
        // substr bind it to a temporary, which lives as long as the array only because Case is an
        // aggregate filled with braces; with a constructor it would be gone before the loop.
        const std::string& content;
        bool windowsCase; // names ignore letter case, as on Windows
        bool nameSaysBinary;
        bool readAsBinary;
    };
    // Either sign is enough: a map is read as binary if its name says so or if its content does,
    // so text in "a.map" still goes to the binary parser. The content needs more than the magic:
    // the 100 bytes of magicOnly do not count, while 102 bytes, which reach into the star count,
    // do. For the name only the last extension of the last path part matters, after a slash or a
    // backslash, so "dir.map/file" and "a.map.txt" are not binary names.
    const Case cases[] = {
        {"a.map", text, false, true, true},
        {"a.map", binary, false, true, true},
        {"a.map", empty, true, true, true},
        {"a.MAP", text, false, false, false},
        {"a.MAP", text, true, true, true},
        {"a.Map", binary, false, false, true},
        {"a.Map", empty, true, true, true},
        {"C:\\Karten\\UPPER.MAP", magicOnly, true, true, true},
        {"a.txt", binary, false, false, true},
        {"a.TXT", binary, true, false, true},
        {"a.txt", text, true, false, false},
        {"a.txt", magicOnly, false, false, false},
        {"a.txt", binary.substr(0, 30), false, false, false},
        {"a.txt", binary.substr(0, 102), false, false, true},
        {"a", binary, false, false, true},
        {"a", empty, true, false, false},
        {"dir.map/file", text, true, false, false},
        {"C:\\maps.MAP\\x", text, true, false, false},
        {"/x/y.v2.map", text, false, true, true},
        {"a.map.txt", text, true, false, false},
        {".map", empty, false, true, true},
        {"map", empty, true, false, false},
    };
    for (const Case& c : cases) {
        // Many rows share a name, so the trace adds the letter-case rule and the content's size to
        // tell them apart.
        SCOPED_TRACE(std::string(c.name) + (c.windowsCase ? " (any case)" : " (case kept)") +
                     ", " + std::to_string(c.content.size()) + " bytes");
        EXPECT_EQ(isBinaryMapName(c.name, c.windowsCase), c.nameSaysBinary);
        EXPECT_EQ(isBinaryMap(c.name, c.content, c.windowsCase), c.readAsBinary);
    }
    EXPECT_TRUE(hasExtension("list.TXT", ".txt", true));
    EXPECT_FALSE(hasExtension("list.TXT", ".txt", false));
}

TEST(MapFile, ABinaryMapReadsWhateverItsName) {
    test::TempDir dir;
    const std::vector<TStars> stars = {star(10, 20, 3, "One"), star(30, 40, 4, "Two")};
    const std::string binary = encodeBinaryMap("Straße Süd", stars);
    for (const char* name : {"galaxy.txt", "galaxy", "GALAXY.MAP", "galaxy.map.bak"}) {
        SCOPED_TRACE(name);
        // The bytes are written as they are. writeMapFile would choose the form by the name and
        // turn "galaxy.txt" into a text map.
        const std::string path = dir.write(name, binary);
        EXPECT_TRUE(isBinaryMapFile(path));
        const MapContent back = readMapFile(path);
        ASSERT_EQ(back.stars.size(), 2u);
        EXPECT_EQ(back.stars[1].x, 30);
        // The binary reader returns the header padded to 77 characters, so it is trimmed before
        // comparing.
        EXPECT_EQ(trimControl(back.header), "Straße Süd");
        const MapSummary summary = readMapSummary(path);
        EXPECT_EQ(summary.stars, 2);
        EXPECT_EQ(summary.extent.maxX, 30);
    }
    // A missing file: the name's reader says what is wrong.
    EXPECT_TRUE(isBinaryMapFile(dir.file("missing.map")));
    EXPECT_FALSE(isBinaryMapFile(dir.file("missing.txt")));
    // The name sends a missing file to one reader or the other, but the failure is an IoError all
    // the same.
    EXPECT_THROW(readMapFile(dir.file("missing.txt")), IoError);
}

TEST(MapFile, FilesOnDisk) {
    test::TempDir dir;
    const std::vector<TStars> stars = {star(10, 20, 3, "One"), star(30, 40, 4, "Two")};
    for (const char* name : {"a.map", "a.txt", "a.MAP"}) {
        const std::string path = dir.file(name);
        // The name alone picks the form here. Where names ignore letter case the third round
        // replaces the file of the first, which is why the count of entries at the end differs by
        // platform.
        writeMapFile(path, "Header", stars);
        const MapContent back = readMapFile(path);
        ASSERT_EQ(back.stars.size(), 2u) << name;
        EXPECT_EQ(back.stars[1].x, 30) << name;
        EXPECT_EQ(trimControl(back.header), "Header") << name;
    }
    // Where names ignore case "a.MAP" is the binary "a.map"; elsewhere a text map.
    EXPECT_EQ(test::TempDir::read(dir.file("a.MAP")).substr(0, 8),
              kNamesIgnoreCase ? std::string(kMapMagic, 8) : "<Header>");
    // A failed write leaves the old file and no temporary behind.
    const std::string before = test::TempDir::read(dir.file("a.map"));
    // The folder "missing" does not exist, so there is no place for the file. Below, the target's
    // name is already taken by a folder, which a file can't replace.
    EXPECT_THROW(writeMapFile(dir.file("missing/b.map"), "H", stars), IoError);
    EXPECT_EQ(test::TempDir::read(dir.file("a.map")), before);
    std::filesystem::create_directory(dir.file("folder.map"));
    EXPECT_THROW(writeMapFile(dir.file("folder.map"), "H", stars), IoError);
    EXPECT_THROW(readMapFile(dir.file("folder.map")), IoError);
    EXPECT_THROW(readMapFile(dir.file("none.map")), IoError);
    // Counting the entries finds leftovers whatever they are called: a temporary file that stayed
    // behind after one of the failed writes would raise the number.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
#ifdef _WIN32
    EXPECT_EQ(entries, 3); // a.map (which a.MAP names too), a.txt, folder.map
#else
    EXPECT_EQ(entries, 4); // a.map, a.txt, a.MAP, folder.map
#endif
}

// Each blank becomes an underscore, so two blanks give two. An empty header falls back to the name
// "map". In the last case " ../x" comes out as "_._x", with no slash and no two dots in a row, so
// the header can't lead into another folder.
TEST(MapFile, HeaderToFileName) {
    EXPECT_EQ(headerToFileName("unknown territory  x", "map"), "unknown_territory__x.map");
    EXPECT_EQ(headerToFileName("", "map"), "map.map");
    // The header's code page becomes the name's UTF-8; the padding goes.
    EXPECT_EQ(headerToFileName("Caf\xE9 ../x" + std::string(60, ' '), "png"),
              "Caf\xC3\xA9_._x.png");
}

namespace {

// A save as it was written before it was done in one pass: every check
// first, then the lines, then the whole text scanned for UTF-8.
std::string plainTextMap(const std::string& header, const std::vector<TStars>& stars) {
    // The header and the names are trimmed here, so the padding of a binary map does not reach the
    // text.
    std::string out = "<" + trimControl(header) + ">\r\n";
    for (const TStars& s : stars)
        out += std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.starType) +
               "," + trimControl(s.name) + "\r\n";
    // Code-page bytes can happen to form UTF-8, and a reader would then take them for it. The name
    // C3 A9 is two characters in the code page but would be read back as the single E9. Converted,
    // it is saved as C3 83 C2 A9, which reads back as C3 A9. The choice is made for the text as a
    // whole, so one lone E9 anywhere keeps every byte unconverted.
    return textKindByByte(out) == TextKind::Utf8 ? cp1252ToUtf8(out) : out;
}

} // namespace

// Random maps with names in ASCII, in code-page bytes that form UTF-8 and in
// ones that do not, and random ways of writing each number: the one-pass save
// writes what the plain one wrote, and the word-at-a-time read gives back
// every value, also where a field falls back to the byte-by-byte reading.
TEST(MapFile, TextFastPathsMatchThePlainOnes) {
    std::mt19937 random(17);
    // The first two parts must stay ASCII: a round without high names draws only from them. C3 A9
    // and E2 82 AC are valid UTF-8, a lone E9 is not.
    const std::string nameParts[] = {"Vega",         " Sol ", "\xc3\xa9", "\xe9",
                                     "\xe2\x82\xac", "\t",    "x"};
    for (int round = 0; round < 300; ++round) {
        std::vector<TStars> stars(random() % 40);
        std::string text = "<head " + std::to_string(round) + ">\r\n";
        const bool highNames = random() % 2 != 0;
        for (TStars& s : stars) {
            // One x in three has a single digit; the others are cut to 16 bits and mostly have
            // five. Short and long fields thus both come up.
            s.x = static_cast<std::uint16_t>(random() % 3 == 0 ? random() % 10 : random());
            s.y = static_cast<std::uint16_t>(random());
            s.starType = static_cast<std::uint16_t>(random() % 25);
            std::string name;
            for (std::uint32_t p = random() % 4; p > 0; --p)
                name += nameParts[random() % (highNames ? 7 : 2)];
            // The line in the file gets the untrimmed name and the star the trimmed one, because
            // the reader is expected to trim.
            s.name = trimControl(name);
            std::string line;
            // Every spelling must read back as the same value. The six zeros make a field of 7 to
            // 11 characters, longer than any plain 16-bit number.
            for (const std::uint16_t v : {s.x, s.y, s.starType}) {
                switch (random() % 6) {
                case 0:
                    line += "+" + std::to_string(v);
                    break;
                case 1:
                    line += "000000" + std::to_string(v);
                    break;
                case 2:
                    line += " " + std::to_string(v) + " ";
                    break;
                default:
                    line += std::to_string(v);
                }
                line += ',';
            }
            text += line + name + (random() % 4 == 0 ? "\n" : "\r\n");
        }
        // Takes the line feed and a carriage return before it. With no stars it is the header line
        // that loses its end.
        if (random() % 3 == 0 && text.ends_with('\n')) // no line end after the last line
            text.erase(text.find_last_not_of("\r\n") + 1);
        const std::string header = "head " + std::to_string(round);
        // The save is built from the stars, not from text, whose odd spellings of numbers it would
        // never produce.
        ASSERT_EQ(encodeTextMap(header, stars), plainTextMap(header, stars)) << round;
        // Such a text can't be compared with stars: read as UTF-8, the name C3 A9 comes back as
        // E9, while the star still holds the two raw bytes.
        if (textKindByByte(text) == TextKind::Utf8)
            continue; // read through the conversion, which the save test covers
        const MapContent read = parseTextMap(text, "random");
        ASSERT_EQ(read.stars.size(), stars.size()) << text;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            ASSERT_EQ(read.stars[i].x, stars[i].x) << text;
            ASSERT_EQ(read.stars[i].y, stars[i].y) << text;
            ASSERT_EQ(read.stars[i].starType, stars[i].starType) << text;
            ASSERT_EQ(read.stars[i].name, stars[i].name) << text;
        }
    }
}

// What --info reads without keeping the stars is what a whole read and its
// extent give: on random maps of both forms, UTF-8 text among them, and on
// every broken file the same error.
TEST(MapFile, SummaryGivesTheWholeReadsFigures) {
    TempDir dir;
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        // Every fourth round has 0 to 2 stars, so that an empty map and one of a single star come
        // up, where the extent is a special case.
        std::vector<TStars> stars(random() % (round % 4 == 0 ? 3 : 300));
        for (TStars& s : stars) {
            s.x = static_cast<std::uint16_t>(random());
            s.y = static_cast<std::uint16_t>(random() % 5000);
            s.starType = static_cast<std::uint16_t>(random() % 22);
            // Code-page bytes, or ones that form UTF-8: that map is saved as UTF-8.
            s.name = random() % 5 != 0 ? "Vega" : round % 3 == 0 ? "Caf\xc3\xa9" : "Caf\xe9";
        }
        // Odd rounds are binary and even ones text. A round such as 6, even and divisible by 3,
        // gives a text map whose high names form UTF-8 and which is therefore saved converted.
        const std::string path = dir.file(round % 2 ? "r.map" : "r.txt");
        writeMapFile(path, "head", stars);
        StarMap whole;
        MapContent content = readMapFile(path);
        whole.replaceContent(std::move(content.stars), content.header);
        // The result is dropped: the call is made for what it leaves in the map, and has to come
        // before extent is compared.
        whole.getGalaxyStats();
        const MapSummary summary = readMapSummary(path);
        EXPECT_EQ(summary.header, whole.mapHeader) << round;
        EXPECT_EQ(summary.stars, whole.starCount()) << round;
        EXPECT_EQ(summary.extent, whole.extent) << round;
    }
    for (const auto& c : brokenFiles()) {
        const std::string path = dir.write(c.name, c.bytes);
        std::string wholeError, summaryError;
        try {
            readMapFile(path);
        } catch (const std::exception& e) {
            // The type's name is put before the message, so two errors with the same words but of
            // different kinds do not pass as equal.
            wholeError = typeid(e).name() + std::string(": ") + e.what();
        }
        try {
            readMapSummary(path);
        } catch (const std::exception& e) {
            summaryError = typeid(e).name() + std::string(": ") + e.what();
        }
        // Without this, a file that both routes accepted would leave two empty strings and pass as
        // equal.
        EXPECT_FALSE(wholeError.empty()) << c.what;
        EXPECT_EQ(summaryError, wholeError) << c.what;
    }
}

namespace {

// The stars of a text reading, or its error.
std::string readingOf(MapContent (*parse)(const std::string&, const std::string&),
                      const std::string& text) {
    // Both parsers come in through the same function pointer, so their results are written out by
    // the same code. Errors become text too, with the type's name in front, and one string
    // comparison covers success and failure.
    try {
        const MapContent m = parse(text, "r.txt");
        // The bar after each name shows where it ends, so that a trailing blank left on by one
        // parser and trimmed by the other makes a difference.
        std::string out = "<" + m.header + ">\n";
        for (const TStars& s : m.stars)
            out += std::to_string(s.x) + "," + std::to_string(s.y) + "," +
                   std::to_string(s.starType) + "," + s.name.str() + "|\n";
        return out;
    } catch (const std::exception& e) {
        return typeid(e).name() + std::string(": ") + e.what();
    }
}

// A line of a text map: mostly usual, now and then one that only the
// careful reading takes, or one that is wrong.
std::string randomLine(std::mt19937& random, bool allowWrong) {
    // Those before "65536" are numbers the careful reading takes.
    static const std::string fields[] = {"0",   "7",     "65535",     "+5",    " 12 ",
                                         "\t3", "00042", "000000123", "65536", "123456",
                                         "",    "x1",    "1x",        "99999"};
    // The usual lines draw from the first two names only. The rest, with a tab, a high byte, inner
    // commas, digits or more than 40 characters, appear in odd lines alone.
    static const std::string names[] = {
        "Vega",  "",    " Sol ", "Caf\xe9", "\tTab", "Planet 12345", std::string(45, 'L'),
        "a,b,c", "end "};
    std::string line;
    // One line in eight is odd, so an odd line mostly stands among usual ones and a fast reader
    // has to leave its quick route and come back to it.
    const bool odd = random() % 8 == 0;
    for (int f = 0; f < 3; ++f) {
        // An odd line that must still be valid draws from the first eight fields, "0" to
        // "000000123". A further valid field has to go before "65536" and the 8 has to grow with
        // it.
        if (odd && allowWrong)
            line += fields[random() % std::size(fields)];
        else if (odd)
            line += fields[random() % 8];
        else
            line += std::to_string(random() % (random() % 2 ? 30000 : 40));
        line += ',';
    }
    line += names[random() % (odd ? std::size(names) : 2)];
    // Drops the whole line in favour of an empty one or one with too few commas. Since allowWrong
    // is tested first, no number is drawn for this when wrong lines are not wanted.
    if (allowWrong && random() % 50 == 0)
        line = random() % 2 ? "" : "1,2";
    return line + (random() % 5 == 0 ? "\n" : "\r\n");
}

} // namespace

// The fast reading of text maps, small ones and ones of many batches of
// lines, gives the line-by-line reading's stars, or its error at the same
// line, wherever the odd or the wrong line stands.
TEST(MapFile, TextReadingMatchesTheLineByLineOne) {
    std::mt19937 random(41);
    for (int round = 0; round < 400; ++round) {
        // Ten of the 400 rounds are large, with 60,000 to 99,999 lines; the others have at most
        // 59, which includes maps with no star line.
        const bool large = round % 40 == 0;
        const int lines =
            large ? 60000 + static_cast<int>(random() % 40000) : static_cast<int>(random() % 60);
        const bool wrong = round % 3 == 0;
        std::string text = round % 7 == 0 ? "\xEF\xBB\xBF<head>\r\n" : "<head>\r\n";
        // In a large map only about one line in 20,000 may be wrong. At the rate of the small maps
        // the first error would always stand near the start, and the later batches would never
        // hold the one that counts.
        for (int i = 0; i < lines; ++i)
            text += randomLine(random, wrong && (large ? random() % 20000 == 0 : true));
        // Only the line feed goes. After a line that ended in both characters, the carriage return
        // is left as the file's last byte.
        if (round % 5 == 0 && !text.empty())
            text.pop_back(); // no line feed after the last line
        // A zero byte halfway through, wherever that falls: in a number, a name or a line end.
        // Both readings have to treat it alike.
        if (round % 11 == 0 && lines > 2)
            text[text.size() / 2] = '\0';
        // The text counts as UTF-8 only if all of it is valid: where an earlier line holds a lone
        // E9, these two bytes stay as they are.
        if (round % 13 == 0)
            text += "1,2,3,Caf\xc3\xa9\r\n"; // UTF-8: the file is converted first
        const std::string fast = readingOf(parseTextMap, text);
        const std::string plain = readingOf(parseTextMapLineByLine, text);
        // mismatch is limited to the shorter text, so it can't run past the end of either. If one
        // text is the start of the other, the place found is the shorter one's length, which is
        // still a valid start for substr.
        if (fast != plain) {
            // Maps of 100,000 lines: the first difference, not both whole.
            const auto at = static_cast<std::size_t>(
                std::mismatch(fast.begin(),
                              fast.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(fast.size(), plain.size())),
                              plain.begin())
                    .first -
                fast.begin());
            // Shows up to 200 characters before the difference; near the start the subtraction
            // would wrap below zero, so it begins at 0.
            const std::size_t from = at < 200 ? 0 : at - 200;
            FAIL() << "round " << round << ", at " << at << ":\n"
                   << fast.substr(from, 400) << "\n---- line by line:\n"
                   << plain.substr(from, 400);
        }
    }
}

// --info reads a large ASCII text map in pieces, lines crossing from one to
// the next: the whole reading's figures, and its error; a byte beyond ASCII
// in the last piece sends the file to the whole reading.
TEST(MapFile, SummaryOfALargeTextMapReadInPieces) {
    TempDir dir;
    std::mt19937 random(43);
    // The two endings that leave an empty line and the one with a single comma make the file wrong
    // at its very end, after all the good lines have been read.
    const std::string endings[] = {"",        "\r\n", "7,8,9,Caf\xe9\r\n", "7,8,9,Caf\xc3\xa9\r\n",
                                   "7,8\r\n", "\n\n"};
    for (const std::string& ending : endings) {
        std::string text = "<big>\r\n";
        // Stops at the first line that reaches 716,800 bytes, so the text ends with a whole line
        // before the ending is added.
        while (text.size() < 700 * 1024)
            text += randomLine(random, false);
        text += ending;
        const std::string path = dir.write("big.txt", text);
        // Each ends up with either the figures or an error's message, so the one comparison below
        // also fails if only one route throws.
        std::string whole, pieces;
        try {
            const MapContent content = readMapFile(path);
            StarMap map;
            // content is const, so its stars are copied for the map, which takes them over.
            map.replaceContent(std::vector<TStars>(content.stars), content.header);
            map.getGalaxyStats();
            whole = map.mapHeader + " " + std::to_string(map.starCount()) + " " +
                    std::to_string(map.extent.minX) + " " + std::to_string(map.extent.maxY);
        } catch (const std::exception& e) {
            whole = e.what();
        }
        try {
            const MapSummary s = readMapSummary(path);
            pieces = s.header + " " + std::to_string(s.stars) + " " +
                     std::to_string(s.extent.minX) + " " + std::to_string(s.extent.maxY);
        } catch (const std::exception& e) {
            pieces = e.what();
        }
        EXPECT_EQ(pieces, whole) << ending;
    }
}

namespace {

// Has the two calls the text readers make on their target, and writes each star out as a line. The
// name comes as a view and is copied within the call, so nothing here depends on how long the
// reader keeps its text. The request to reserve can be ignored, as it only concerns speed.
struct CollectingSink {
    std::string stars;
    void reserve(std::size_t) {}
    void add(std::uint16_t x, std::uint16_t y, std::uint16_t type, std::string_view name) {
        stars += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(type) + "," +
                 std::string(name) + "|\n";
    }
};

} // namespace

// Read in pieces of any size, a text map gives the whole reading's header and
// stars: the line a piece ends inside is finished by the next piece.
TEST(MapFile, TextInPiecesOfAnySizeReadsAsAWhole) {
    std::mt19937 random(47);
    for (int round = 0; round < 60; ++round) {
        std::string text = "<pieces>\r\n";
        for (int i = static_cast<int>(random() % 3000); i > 0; --i)
            text += randomLine(random, false);
        if (round % 4 == 0 && !text.empty())
            text.pop_back();
        CollectingSink whole, pieces;
        const std::string header = textmap::readTextStars(text, "t.txt", whole);
        // The reader adds to pieces while it is being fed, so the sink has to outlive it.
        textmap::PieceReader reader("t.txt", pieces);
        bool taken = true;
        // Odd rounds cut pieces of 1 to 7 bytes, even ones of 1 to 5000. The header line has 10
        // bytes, so in odd rounds it is always split, and a cut can also fall between a carriage
        // return and its line feed. The loop stops as soon as a piece is refused.
        for (std::size_t at = 0; at < text.size() && taken;) {
            const std::size_t n =
                std::min<std::size_t>(text.size() - at, 1 + random() % (round % 2 ? 7 : 5000));
            taken = reader.take(std::string_view(text).substr(at, n));
            at += n;
        }
        // Names beyond ASCII are for the whole reading.
        ASSERT_EQ(taken, textKindByByte(text) == TextKind::Ascii) << round;
        // A refused text leaves only the stars read up to that point in pieces, so there is
        // nothing to compare.
        if (!taken)
            continue;
        // This has to come before the stars are compared: in every fourth round the last line has
        // no line feed, and only the end of the input shows that it is complete.
        EXPECT_EQ(reader.finish(), header) << round;
        EXPECT_EQ(pieces.stars, whole.stars) << round;
    }
}

// The scan before a text map's reading counts its line feeds as a byte loop
// does, also where a counter lane takes the most, and finds what else it
// looks for.
TEST(MapFile, TextScanCountsLineFeeds) {
    std::mt19937 random(53);
    for (const std::size_t size :
         {0, 63, 64, 4095, 4096, 4097, 3 * 4096, 5 * 4096 + 77, 40 * 4096 + 3}) {
        // The sizes lie at and next to 64 and 4096, and some leave a rest after the last whole
        // block, so that both the block loop and the tail are counted.
        std::string bytes(size, 'a');
        for (char& c : bytes)
            c = random() % 3 == 0 ? '\n' : random() % 200 == 0 ? '\xe9' : 'x';
        // Overwrites the second block, bytes 4096 to 8191, with 4096 line feeds, the most a block
        // can hold. A counter too narrow for that would wrap, and the sum would come out too
        // small.
        if (size >= 2 * 4096) // every byte of a block a line feed
            std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\n');
        const textmap::ByteScan scan = textmap::scanBytes(bytes, true);
        EXPECT_EQ(scan.lineFeeds,
                  static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')))
            << size;
        // The expected value is searched for after the fill, which may have overwritten a high
        // byte.
        EXPECT_EQ(scan.beyondAscii, bytes.find('\xe9') != std::string::npos) << size;
        // Without a zero byte the pointer is the end of the bytes, not null; for the empty string
        // that is also its start.
        EXPECT_EQ(scan.firstZero, bytes.data() + size) << size;
        // An empty string has no byte to replace. Writing in place does not move the buffer, so
        // the expected pointer stays valid.
        if (size > 0) {
            bytes[size / 2] = '\0';
            EXPECT_EQ(textmap::scanBytes(bytes, true).firstZero, bytes.data() + size / 2) << size;
        }
    }
}

TEST(MapFile, AReadStoppedAnywhereEndsCancelledOrGivesTheWholeMap) {
    // Large enough for several steps of the whole-file read and for the
    // text reader's threads; binary maps come in pieces of records.
    TempDir dir;
    std::mt19937 random(11);
    // As a binary map this comes to 46 * 300,000 + 144 = 13,800,144 bytes.
    std::vector<TStars> stars(300000);
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i] = star(static_cast<std::uint16_t>(random() % 30000),
                        static_cast<std::uint16_t>(random() % 30000),
                        static_cast<std::uint16_t>(1 + random() % 21), "Star " + std::to_string(i));
    for (const char* name : {"big.txt", "big.map"}) {
        const std::string path = dir.file(name);
        writeMapFile(path, "Stopped", stars);
        FileStamp plainStamp;
        // The read without a watch gives the content and the stamp that every completed read below
        // must match.
        const MapContent plain = readMapFile(path, &plainStamp);
        const std::uint64_t size = std::filesystem::file_size(path);
        // The work counted for a read adds up to twice the file's size. A stop at exactly 2 * size
        // must still cancel, while 2 * size + 1 is never reached and the read completes. The
        // random stops cover 0 to 2 * size + 1.
        std::vector<std::uint64_t> stops = {0, 1, size, 2 * size - 1, 2 * size, 2 * size + 1};
        for (int k = 0; k < 8; ++k)
            stops.push_back(random() % (2 * size + 2));
        for (const std::uint64_t stopAt : stops) {
            // Made anew for each stop, because done is left at the progress of the read it was
            // used for.
            ReadWatch watch;
            watch.stopAt = stopAt;
            FileStamp stamp;
            try {
                const MapContent content = readMapFile(path, &stamp, &watch);
                // A completed read is right only if the stop lay beyond all the work. With the
                // opposite check in the handler below, each stop has exactly one permitted
                // outcome.
                EXPECT_GT(stopAt, 2 * size) << name << " stopped at " << stopAt;
                EXPECT_EQ(content.stars, plain.stars) << name;
                EXPECT_EQ(content.header, plain.header) << name;
                EXPECT_EQ(stamp, plainStamp) << name;
                EXPECT_EQ(watch.done, watch.total) << name;
            } catch (const Cancelled&) {
                EXPECT_LE(stopAt, 2 * size) << name;
                EXPECT_LE(watch.done, watch.total) << name;
            }
        }
        // A stop asked for from outside ends the read at its next step.
        ReadWatch stopped;
        // Set before the read starts, so the outcome does not depend on timing between threads. No
        // stamp is asked for here.
        stopped.stop = true;
        EXPECT_THROW(readMapFile(path, nullptr, &stopped), Cancelled) << name;
    }
}
