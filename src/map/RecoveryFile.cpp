#include "map/RecoveryFile.h"

#include "util/ByteIo.h"

namespace starloom {

namespace {
// After the map: the path, its length (32 bits) and this mark. The map's own
// reader takes its tables from its header and never looks this far.
constexpr std::string_view kMark = "SLRECOVER1";
} // namespace

std::string encodeRecovery(const std::string& header, const std::vector<TStars>& stars,
                           const std::string& fileName) {
    std::string bytes = encodeBinaryMap(header, stars);
    bytes += fileName;
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    writeI32(bytes, at, static_cast<std::int32_t>(fileName.size()));
    bytes += kMark;
    return bytes;
}

RecoveredMap decodeRecovery(const std::string& bytes, const std::string& source) {
    RecoveredMap recovered;
    recovered.content = parseBinaryMap(bytes, source);
    if (bytes.size() >= kMark.size() + 4 && bytes.ends_with(kMark)) {
        const std::size_t lengthAt = bytes.size() - kMark.size() - 4;
        const auto length = static_cast<std::uint32_t>(readI32(bytes, lengthAt));
        if (length <= lengthAt)
            recovered.fileName = bytes.substr(lengthAt - length, length);
    }
    return recovered;
}

} // namespace starloom
