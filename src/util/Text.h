// Small text helpers shared by the file formats and the windows.
#pragma once

#include <cstdint>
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

// Removes leading and trailing characters of code 0 to 32.
std::string_view trimControlView(std::string_view text);
inline std::string trimControl(std::string_view text) {
    return std::string(trimControlView(text));
}

// A decimal integer with an optional sign, blanks around it allowed; none
// when the text is anything else or does not fit 64 bits.
std::optional<std::int64_t> parseDecimal(std::string_view text);

// Windows-1252, the game's code page: bytes to UTF-8 and back, byte for byte.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters that the code page cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);
char32_t cp1252ToCodePoint(unsigned char byte);
std::optional<unsigned char> codePointToCp1252(char32_t cp);

} // namespace starloom
