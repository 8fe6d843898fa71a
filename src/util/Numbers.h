// Numbers as every command-line option and every text field takes them, with
// one rule: an optional sign, + or -, right before the decimal digits; blanks
// (spaces, tabs, line ends) before and after the whole value are ignored, but
// not inside it, also not between the parts of a value such as 3000x2000.
#pragma once

#include "util/Errors.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

// The value without the blanks around it.
std::string_view trimBlanks(std::string_view text);

// A decimal integer; none for anything else or a value beyond 64 bits.
std::optional<std::int64_t> parseDecimal(std::string_view text);
// The same within low..high; none outside.
std::optional<std::int64_t> parseDecimal(std::string_view text, std::int64_t low,
                                         std::int64_t high);
// A seed: 0 to 2^64 - 1.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);
// A finite decimal real, such as 7, +5.5 or -0.25.
std::optional<double> parseReal(std::string_view text);

// Integers joined by the separators in the order given, such as "3000x2000"
// with "x" or "1:100,200" with ":,"; a letter separator stands for both
// cases. Blanks only around the whole; none when a part is outside low..high.
std::optional<std::vector<std::int64_t>>
parseIntegerTuple(std::string_view text, std::string_view separators,
                  std::int64_t low = std::numeric_limits<std::int64_t>::min(),
                  std::int64_t high = std::numeric_limits<std::int64_t>::max());
// One or more integers joined by `separator`, such as "3,5,9".
std::optional<std::vector<std::int64_t>> parseIntegerList(std::string_view text, char separator);

// The one message shape for a value that is wrong: OPTION: "VALUE" is not EXPECTED.
ConversionError notA(std::string_view option, std::string_view value, std::string_view expected);

} // namespace starloom
