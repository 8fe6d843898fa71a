#include "app/CommandLine.h"

#include "map/MapFile.h"
#include "tools/Stats.h"
#include "util/Text.h"

#include <cstdio>

namespace starloom {

std::string jsonString(const std::string& bytes) {
    const std::string utf8 = cp1252ToUtf8(bytes);
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

// The map as an open leaves it: read whole, extent fresh.
StarMap readFresh(const std::string& path) {
    StarMap map;
    MapContent content = readMapFile(path);
    map.replaceContent(std::move(content.stars), std::move(content.header));
    map.getGalaxyStats();
    return map;
}

} // namespace

std::string mapInfoJson(const std::string& path) {
    const StarMap map = readFresh(path);
    const Extent& e = map.extent;
    auto field = [](const char* name, long long value) {
        return std::string(",\"") + name + "\":" + std::to_string(value);
    };
    return "{\"header\":" + jsonString(map.mapHeader) + field("stars", map.starCount()) +
           field("minX", e.minX) + field("minY", e.minY) + field("maxX", e.maxX) +
           field("maxY", e.maxY) + field("sizeX", e.sizeX) + field("sizeY", e.sizeY) +
           field("maxSize", e.maxSize) + field("centerX", e.centerX) + field("centerY", e.centerY) +
           "}";
}

std::string mapStatsJson(const std::string& path) {
    return statsJson(computeStats(readFresh(path)));
}

void convertMap(const std::string& in, const std::string& out) {
    const MapContent content = readMapFile(in);
    writeMapFile(out, content.header, content.stars);
}

} // namespace starloom
