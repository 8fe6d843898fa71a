// The text map reader; what the text writer takes reads back the same, with
// the header trimmed as the writer trims it.
#include "FuzzSupport.h"
#include "map/MapFile.h"
#include "util/Errors.h"
#include "util/Text.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::refusalsExpected([&] {
        const MapContent map = parseTextMap(fuzz::bytesOf(data, size), "fuzz.txt");
        std::string text;
        try {
            text = encodeTextMap(map.header, map.stars);
        } catch (const SaveRefused&) {
            return;
        }
        const MapContent back = parseTextMap(text, "back.txt");
        fuzz::check(back.header == trimControl(map.header), "header changed by a round trip");
        fuzz::check(back.stars == map.stars, "stars changed by a round trip");
        // Written in binary, the same stars come back padded.
        const MapContent binary =
            parseBinaryMap(encodeBinaryMap(map.header, map.stars), "back.map");
        fuzz::check(binary.stars.size() == map.stars.size(), "binary lost stars");
    });
    return 0;
}
