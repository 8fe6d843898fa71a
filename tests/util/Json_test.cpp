/*
 * Checks the program's JSON output from the smallest part up: single strings turned from the map's
 * code page into escaped UTF-8, then nested objects and arrays put together by chained calls, then
 * the header in the info of a real map file. The expected texts are compared byte for byte, so any
 * change of spacing or escaping shows.
 */
#include "util/Json.h"

#include "app/CommandLine.h"
#include "map/MapFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>

using namespace starloom;

TEST(Json, StringsOfTheMapsCodePage) {
    const struct {
        // A std::string and not a char pointer, because one case holds a zero byte in the middle
        // and needs its length of 7.
        std::string bytes;
        const char* json;
    } cases[] = {
        {"Vega", "\"Vega\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"a/b", "\"a/b\""},
        {"tab\there", "\"tab\\u0009here\""},
        {"\r\n", "\"\\u000d\\u000a\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"\x1F", "\"\\u001f\""},
        {"\x7F", "\"\\u007f\""},
        // The five bytes the code page leaves unassigned stand for C1 controls.
        {"\x81\x8D\x8F\x90\x9D", "\"\\u0081\\u008d\\u008f\\u0090\\u009d\""},
        {"\x80", "\"\xE2\x82\xAC\""},          // euro sign
        {"\x9F", "\"\xC5\xB8\""},              // Y with diaeresis
        {"\xE9t\xE9", "\"\xC3\xA9t\xC3\xA9\""}, // e acute
        {"\xA0\xFF", "\"\xC2\xA0\xC3\xBF\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonString(c.bytes), c.json) << c.json;
}

TEST(Json, OneCompactStyle) {
    JsonWriter empty;
    empty.beginObject().endObject();
    EXPECT_EQ(empty.text(), "{}");

    JsonWriter json;
    // Commas depend on what came before at the same level, so the chain closes an inner list and
    // goes on, nests arrays in an array, and follows an empty array with another key. Keys are
    // escaped like values, as q" shows.
    json.beginObject()
        .field("n", -5)
        .field("s", "x")
        .key("list")
        .array(std::array<int, 3>{1, 2, 3})
        .key("pairs")
        .beginArray()
        .array(std::array<int, 2>{0, 0})
        .array(std::array<int, 2>{-1, 7})
        .endArray()
        .key("none")
        .beginArray()
        .endArray()
        .key("inner")
        .beginObject()
        .field("q\"", 1)
        .endObject()
        .endObject();
    EXPECT_EQ(json.text(),
              "{\"n\":-5,\"s\":\"x\",\"list\":[1,2,3],\"pairs\":[[0,0],[-1,7]],\"none\":[],"
              "\"inner\":{\"q\\\"\":1}}");
}

TEST(Json, InfoEscapesTheHeader) {
    test::TempDir dir;
    // The angle brackets and the line end belong to the text format and must not reach the JSON.
    const std::string path = dir.write("h.txt", "<a\\b\x81\x7F\x80>\r\n");
    const std::string info = mapInfoJson(path);
    // Cuts before the star count so that only the header is compared. Without that key the whole
    // text is taken and the comparison fails.
    EXPECT_EQ(info.substr(0, info.find(",\"stars\"")),
              "{\"header\":\"a\\\\b\\u0081\\u007f\xE2\x82\xAC\"");
}
