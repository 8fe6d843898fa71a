// Small text helpers shared by the file formats and the windows.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace starloom {

// Calls `line(text)` for each line of a text file, without its line end
// (CR LF or LF); a final line end does not open another line. Stops early
// when `line` returns false.
template <class Line> void forEachLine(std::string_view bytes, Line line) {
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (!line(text))
            return;
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
}

// Without the blanks at its end, which names padded to 40 characters have:
// eight at a time while there are as many.
inline std::string_view withoutTrailingBlanks(std::string_view text) {
    constexpr std::uint64_t blanks = 0x2020202020202020u;
    std::uint64_t last = 0;
    while (text.size() >= 8 &&
           (std::memcpy(&last, text.data() + text.size() - 8, 8), last == blanks))
        text.remove_suffix(8);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The value of the first `digits` (1 to 8) bytes of `w`, decimal digits
// with the first byte lowest, a word at a time.
inline std::uint32_t digitsValueOf8(std::uint64_t w, unsigned digits) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ull;
    // The digits to the top bytes, zeros before them; then pairs, fours, eight.
    std::uint64_t d = (w - kZeros) << (64 - 8 * digits);
    d = d * 10 + (d >> 8);
    d = ((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
         ((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
        32;
    return static_cast<std::uint32_t>(d);
}

// "1 star", "0 stars", "2 stars": the count and the noun that fits it.
std::string countOf(std::int64_t n, std::string_view one, std::string_view many);
// The number with a comma between each three digits: "12,345".
std::string groupedNumber(std::int64_t n);

// Removes leading and trailing characters of code 0 to 32.
std::string_view trimControlView(std::string_view text);
inline std::string trimControl(std::string_view text) {
    return std::string(trimControlView(text));
}

// Windows-1252, the game's code page: bytes to UTF-8 and back, byte for byte.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters that the code page cannot hold, and bytes that are no UTF-8,
// become '?'.
std::string utf8ToCp1252(std::string_view utf8);
char32_t cp1252ToCodePoint(unsigned char byte);
std::optional<unsigned char> codePointToCp1252(char32_t cp);

// What a text file's bytes are: plain ASCII, well-formed UTF-8 with at least
// one character beyond ASCII (what a UTF-8 editor writes, and almost never
// Windows-1252 text), or anything else.
enum class TextKind { Ascii, Utf8, Other };
TextKind textKind(std::string_view bytes);
// The same, a byte at a time: the plain form the fast one must match.
TextKind textKindByByte(std::string_view bytes);
// UTF-8 text as Windows-1252, or the byte offset of the first character that
// the code page lacks. The input must be well-formed.
struct Cp1252Text {
    std::string bytes;
    std::optional<std::size_t> unmappableAt;
};
Cp1252Text utf8ToCp1252Exact(std::string_view utf8);
// A text file's bytes in the maps' code page: UTF-8 files (as textKind
// tells, with or without a byte order mark) converted, none when the bytes
// are to be taken as they are. On a character the code page lacks,
// `lineError(line)` is called with its 1-based line number and must throw.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Whether textFileAsCp1252 takes bytes that hold some beyond ASCII as they
// are: no byte order mark, and not UTF-8.
inline bool takenAsCp1252(std::string_view bytes) {
    return !bytes.starts_with(kUtf8Bom) && textKind(bytes) == TextKind::Other;
}
template <class LineError>
std::optional<std::string> textFileAsCp1252(std::string_view bytes, LineError lineError) {
    const bool bom = bytes.starts_with(kUtf8Bom);
    const std::string_view text = bytes.substr(bom ? kUtf8Bom.size() : 0);
    switch (textKind(text)) {
    case TextKind::Other:
        return std::nullopt;
    case TextKind::Ascii:
        if (!bom)
            return std::nullopt;
        return std::string(text);
    case TextKind::Utf8:
        break;
    }
    Cp1252Text converted = utf8ToCp1252Exact(text);
    if (converted.unmappableAt) {
        const auto before = text.substr(0, *converted.unmappableAt);
        lineError(1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')));
    }
    return std::move(converted.bytes);
}

} // namespace starloom
