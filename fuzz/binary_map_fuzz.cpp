// The binary map reader; a map that reads writes back and reads the same.
#include "FuzzSupport.h"
#include "map/MapFile.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::refusalsExpected([&] {
        const MapContent map = parseBinaryMap(fuzz::bytesOf(data, size), "fuzz.map");
        const MapContent back = parseBinaryMap(encodeBinaryMap(map.header, map.stars), "back.map");
        fuzz::check(back.header == map.header, "header changed by a round trip");
        fuzz::check(back.stars == map.stars, "stars changed by a round trip");
    });
    return 0;
}
