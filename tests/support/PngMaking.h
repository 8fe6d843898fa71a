// PNG files of one colour at any size, written without holding the picture:
// each row is its first pixel and zero differences, so the deflate stream is
// a run of copies. Small on disk at 16384 x 16384; a header can claim any size.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace starloom::test {

class DeflateBits {
public:
    std::vector<std::uint8_t> bytes;

    void bits(std::uint32_t value, int count) { // least significant first
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                bytes.push_back(0);
            if ((value >> i) & 1u)
                bytes.back() |= static_cast<std::uint8_t>(1u << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    void code(std::uint32_t value, int count) { // Huffman codes: most significant first
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    // The fixed codes of a literal or length symbol.
    void symbol(int s) {
        if (s < 144)
            code(0x30 + s, 8);
        else if (s < 256)
            code(0x190 + s - 144, 9);
        else if (s < 280)
            code(s - 256, 7);
        else
            code(0xC0 + s - 280, 8);
    }
    // A copy of `length` (3 - 258) bytes from `distance` back.
    void copy(int length, int distance) {
        static constexpr std::array<int, 29> lengthBase = {
            3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                                            1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                                            4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::array<int, 30> distanceBase = {
            1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        int l = 28;
        while (lengthBase[l] > length)
            --l;
        symbol(257 + l);
        bits(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
        int d = 29;
        while (distanceBase[d] > distance)
            --d;
        code(static_cast<std::uint32_t>(d), 5);
        bits(static_cast<std::uint32_t>(distance - distanceBase[d]), d < 4 ? 0 : d / 2 - 1);
    }
    // `total` bytes, each a copy of the one `distance` back; `total` >= 3.
    void copies(std::int64_t total, int distance) {
        while (total > 0) {
            std::int64_t n = std::min<std::int64_t>(total, 258);
            if (total - n > 0 && total - n < 3)
                n = total - 3;
            copy(static_cast<int>(n), distance);
            total -= n;
        }
    }

private:
    int used_ = 0;
};

inline std::uint32_t crc32Of(const std::string& type, const std::vector<std::uint8_t>& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto add = [&](std::uint8_t b) { c = table[(c ^ b) & 0xFF] ^ (c >> 8); };
    for (const char b : type)
        add(static_cast<std::uint8_t>(b));
    for (const std::uint8_t b : data)
        add(b);
    return c ^ 0xFFFFFFFFu;
}

inline void putBig(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void chunk(std::ofstream& out, const std::string& type,
                  const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> head;
    putBig(head, static_cast<std::uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(head.data()), 4);
    out.write(type.data(), 4);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    std::vector<std::uint8_t> crc;
    putBig(crc, crc32Of(type, data));
    out.write(reinterpret_cast<const char*>(crc.data()), 4);
}

struct UniformPng {
    std::int64_t width = 1;
    std::int64_t height = 1;
    std::vector<std::uint8_t> pixel = {255}; // one byte: gray; three: RGB
    bool headerOnly = false;                 // claims the size, holds no picture
};

// Writes the picture to `path` (a narrow path as the system takes it).
inline void writeUniformPng(const std::string& path, const UniformPng& png) {
    std::ofstream out(path, std::ios::binary);
    out.write("\x89PNG\r\n\x1a\n", 8);
    std::vector<std::uint8_t> header;
    putBig(header, static_cast<std::uint32_t>(png.width));
    putBig(header, static_cast<std::uint32_t>(png.height));
    const auto channels = static_cast<std::int64_t>(png.pixel.size());
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 3 ? 2 : 0), 0, 0, 0});
    chunk(out, "IHDR", header);
    if (!png.headerOnly) {
        // Each row: filter "Sub", the first pixel, then zero differences.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(1 + channels * png.width), 0);
        row[0] = 1;
        std::copy(png.pixel.begin(), png.pixel.end(), row.begin() + 1);
        DeflateBits deflate;
        deflate.bits(1, 1); // the last block
        deflate.bits(1, 2); // fixed codes
        const std::int64_t zeros = channels * (png.width - 1);
        for (std::int64_t y = 0; y < png.height; ++y) {
            for (std::size_t i = 0; i < 1 + png.pixel.size(); ++i)
                deflate.symbol(row[i]);
            if (zeros >= 4) {
                deflate.symbol(0);
                deflate.copies(zeros - 1, 1);
            } else {
                for (std::int64_t i = 0; i < zeros; ++i)
                    deflate.symbol(0);
            }
        }
        deflate.symbol(256);
        // Adler-32 of every row: the zeros leave `a` as it is.
        std::uint64_t a = 1, b = 0;
        for (std::int64_t y = 0; y < png.height; ++y) {
            for (std::size_t i = 0; i < 1 + png.pixel.size(); ++i) {
                a = (a + row[i]) % 65521;
                b = (b + a) % 65521;
            }
            b = (b + static_cast<std::uint64_t>(zeros) % 65521 * a) % 65521;
        }
        std::vector<std::uint8_t> data = {0x78, 0x01};
        data.insert(data.end(), deflate.bytes.begin(), deflate.bytes.end());
        putBig(data, static_cast<std::uint32_t>((b << 16) | a));
        chunk(out, "IDAT", data);
    } else {
        chunk(out, "IDAT", {0x78, 0x01});
    }
    chunk(out, "IEND", {});
}

} // namespace starloom::test
