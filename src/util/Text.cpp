/*
 * Formats numbers, trims text, and converts between Windows-1252 and UTF-8. Classifying text and
 * converting it to the code page share one strict decoder, utf8At, so both agree on what is
 * well-formed. The conversion to UTF-8 goes byte by byte through the kHigh table, which the way
 * back searches in reverse.
 */
#include "util/Text.h"

#include <array>
#include <cstring>

namespace starloom {

std::string groupedNumber(std::int64_t n) {
    // Negating the lowest 64-bit value would overflow, so 1 is added first and given back in
    // unsigned arithmetic.
    const std::string digits = std::to_string(n < 0 ? -(n + 1) + std::uint64_t{1} : std::uint64_t(n));
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one at i = 1 and i =
        // 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string countOf(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string_view trimControlView(std::string_view text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would be trimmed.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {
// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough because the code page reaches no higher than U+2122. The euro sign,
// U+20AC, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

char32_t cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

// Code points 0x80 to 0x9F go through the table, as only five of them stand for themselves: U+0081
// gives 0x81, but U+0080 gives none.
std::optional<unsigned char> codePointToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The code point at `i` of well-formed UTF-8 and its length; none when the
// bytes there are not a well-formed character.
std::optional<std::pair<char32_t, std::size_t>> utf8At(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80)
        return std::pair<char32_t, std::size_t>{c, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1Fu, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0Fu, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07u, min = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checked before the continuation bytes are read, so a character cut off at the end of the
    // text counts as malformed.
    if (i + len > s.size())
        return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair{cp, len};
}

// `skipAscii(i)` returns where the ASCII run from `i` ends (or `i` itself).
template <class SkipAscii> TextKind kindOf(std::string_view bytes, SkipAscii skipAscii) {
    // Stays false for empty text, which is therefore Ascii.
    bool beyondAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        i = skipAscii(i);
        if (i >= bytes.size())
            break;
        // The skipper may stop short of a high byte, in a block that holds one or a tail too short
        // for a block; those ASCII bytes are stepped over singly.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto at = utf8At(bytes, i);
        if (!at)
            return TextKind::Other;
        beyondAscii = true;
        i += at->second;
    }
    return beyondAscii ? TextKind::Utf8 : TextKind::Ascii;
}

} // namespace

TextKind textKindByByte(std::string_view bytes) {
    return kindOf(bytes, [](std::size_t i) { return i; });
}

TextKind textKind(std::string_view bytes) {
    // Map files are almost all ASCII: eight bytes at a time until a high bit shows.
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    return kindOf(bytes, [&](std::size_t i) {
        // With 45 ASCII bytes this loop takes 32, the next one 8, and kindOf the last 5.
        while (i + 32 <= size) {
            std::uint64_t w[4];
            // memcpy because the text may start at any address, where a direct 64-bit read could
            // be misaligned.
            std::memcpy(w, data + i, sizeof w);
            if (((w[0] | w[1] | w[2] | w[3]) & kHigh) != 0)
                break;
            i += 32;
        }
        // Also narrows down a 32-byte block that held a high bit, to the word with that bit.
        while (i + 8 <= size) {
            std::uint64_t w;
            std::memcpy(&w, data + i, sizeof w);
            if ((w & kHigh) != 0)
                break;
            i += 8;
        }
        return i;
    });
}

namespace {

// Well-formed UTF-8 as Windows-1252, up to the first character the code page
// lacks; or everything, such characters and malformed bytes becoming '?'.
Cp1252Text toCp1252(std::string_view utf8, bool exact) {
    Cp1252Text out;
    // Enough for any input, since each character of one or more bytes yields a single byte.
    out.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = utf8At(utf8, i);
        const auto byte = at ? codePointToCp1252(at->first) : std::nullopt;
        // Malformed bytes stop the exact conversion too; `bytes` then holds what came before
        // offset i.
        if (!byte && exact) {
            out.unmappableAt = i;
            return out;
        }
        out.bytes += byte ? static_cast<char>(*byte) : '?';
        // A well-formed character the code page lacks is skipped whole and gives one '?'. A
        // malformed sequence advances by one byte, so a cut-off E2 82 gives two.
        i += at ? at->second : 1;
    }
    return out;
}

} // namespace

std::string utf8ToCp1252(std::string_view utf8) {
    return toCp1252(utf8, false).bytes;
}

Cp1252Text utf8ToCp1252Exact(std::string_view utf8) {
    return toCp1252(utf8, true);
}

} // namespace starloom
