// Small text helpers shared by the file formats and the windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace starloom {

// Removes leading and trailing characters of code 0 to 32.
std::string trimControl(std::string_view text);

// A decimal number without sign, or nothing when the text is not one.
std::optional<std::int64_t> parseUnsignedDecimal(std::string_view text);

// Windows-1252, the game's code page: bytes to UTF-8 and back, byte for byte.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters that the code page cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);
char32_t cp1252ToCodePoint(unsigned char byte);
std::optional<unsigned char> codePointToCp1252(char32_t cp);

} // namespace starloom
