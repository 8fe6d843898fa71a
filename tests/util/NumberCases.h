// The values that every kind of integer option and text field is tried with.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace starloom::test {

using Parsed = std::optional<std::int64_t>;
inline constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// What a value parses to, or none; the same text in every kind of option.
struct NumberCase {
    const char* text;
    Parsed value;
};
inline const NumberCase kValues[] = {
    {"5", 5},
    {"+5", 5},
    {"-5", -5},
    {" 5", 5},
    {"5 ", 5},
    {"\t5\r\n", 5},
    {"-0", 0},
    {"+0", 0},
    {"007", 7},
    {"30000", 30000},
    {"9223372036854775807", kMax64},
    {"-9223372036854775808", kMin64},
    {"9223372036854775808", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
    {"--5", std::nullopt},
    {"- 5", std::nullopt},
    {"+ 5", std::nullopt},
    {"5x", std::nullopt},
    {"x5", std::nullopt},
    {"5 5", std::nullopt},
    {"0x10", std::nullopt},
    {"1e3", std::nullopt},
    {"5.0", std::nullopt},
    {"5,000", std::nullopt},
    {"\xD9\xA5", std::nullopt}, // an Arabic-Indic five
    {"five", std::nullopt},
};

} // namespace starloom::test
