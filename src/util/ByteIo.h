// Little-endian integers in byte buffers, as the game's files store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace starloom {

// Builds and splits integers byte by byte, lowest byte first, so the result is the same on any
// machine. The caller must make sure that the whole field already lies inside the string.
inline std::uint16_t readU16(const std::string& bytes, std::size_t at) {
    // Where char is signed, 0xFF would otherwise widen to -1 and swamp the other half.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

inline std::int32_t readI32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // From the top byte down: 01 02 00 00 gives 0x0201, 513.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

inline void writeU16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void writeI32(std::string& bytes, std::size_t at, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace starloom
