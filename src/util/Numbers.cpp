/*
 * Turns text into integers, reals and integer sequences, and gives an empty optional for malformed
 * input instead of throwing. Integers pass through signedDigits, which splits the sign from a
 * 64-bit magnitude; strictDecimal then fits the pair into the signed range, while parseUnsigned
 * takes the magnitude itself. The public parsers strip the outer blanks once and the helpers strip
 * none, so a blank left inside a value or beside a separator makes the parse fail.
 */
#include "util/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace starloom {

namespace {

// Spelled out instead of calling std::isspace, whose answer depends on the C locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The sign and the digits of an integer without blanks: "-", "+5x" and "- 5"
// are none.
struct Signed {
    bool negative = false;
    std::uint64_t magnitude = 0;
};
std::optional<Signed> signedDigits(std::string_view text) {
    Signed result;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        result.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take no sign here, but check the digits ourselves so
    // that nothing but 0-9 is ever taken.
    if (text.empty())
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), result.magnitude);
    // With the digits already checked, this catches a magnitude beyond 64 bits:
    // 18446744073709551615 passes, 18446744073709551616 does not.
    if (ec != std::errc() || at != text.data() + text.size())
        return std::nullopt;
    return result;
}

std::optional<std::int64_t> strictDecimal(std::string_view text) {
    const auto digits = signedDigits(text);
    if (!digits)
        return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (digits->negative) {
        // The negative side reaches one further than the positive: 9223372036854775808 is valid
        // only with a minus. It is returned as min() directly, because negating it as a signed
        // value would overflow.
        if (digits->magnitude > kMax + 1)
            return std::nullopt;
        return digits->magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                             : -static_cast<std::int64_t>(digits->magnitude);
    }
    if (digits->magnitude > kMax)
        return std::nullopt;
    return static_cast<std::int64_t>(digits->magnitude);
}

// The casts matter: std::tolower is undefined for a negative char, which bytes from 0x80 up can
// be.
bool sameSeparator(char c, char separator) {
    return std::tolower(static_cast<unsigned char>(c)) ==
           std::tolower(static_cast<unsigned char>(separator));
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parseDecimal(std::string_view text) {
    return strictDecimal(trimBlanks(text));
}

std::optional<std::int64_t> parseDecimal(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
    const auto value = parseDecimal(text);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    const auto digits = signedDigits(trimBlanks(text));
    // "-0" passes and gives 0, while "-5" has no unsigned value.
    if (!digits || (digits->negative && digits->magnitude != 0))
        return std::nullopt;
    return digits->magnitude;
}

std::optional<double> parseReal(std::string_view text) {
    text = trimBlanks(text);
    std::string_view body = text;
    // from_chars accepts a minus but no plus, so either sign is cut off here and the minus is
    // applied to the result at the end.
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    // Digits and one point only: no exponent, no "inf" or "nan", no second sign.
    bool digit = false;
    int points = 0;
    for (const char c : body) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    // Refuses an empty body, a lone "." and "1.2.3".
    if (!digit || points > 1)
        return std::nullopt;
    double value = 0;
    const auto [at, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                          std::chars_format::fixed);
    if (ec != std::errc() || at != body.data() + body.size() || !std::isfinite(value))
        return std::nullopt;
    // text cannot be empty here, since a digit was found in it.
    return text.front() == '-' ? -value : value;
}

std::optional<std::vector<std::int64_t>> parseIntegerTuple(std::string_view text,
                                                          std::string_view separators,
                                                          std::int64_t low, std::int64_t high) {
    text = trimBlanks(text);
    std::vector<std::int64_t> values;
    auto take = [&](std::string_view part) {
        const auto value = strictDecimal(part);
        if (!value || *value < low || *value > high)
            return false;
        values.push_back(*value);
        return true;
    };
    for (const char separator : separators) {
        // A sign may lead each part, so the separator is looked for after it.
        std::size_t at = 1;
        while (at < text.size() && !sameSeparator(text[at], separator))
            ++at;
        // Running off the end means that the separator is missing. Empty text ends here too, as at
        // starts at 1. With '-' as the separator, "-5--3" splits into "-5" and "-3".
        if (at >= text.size() || !take(text.substr(0, at)))
            return std::nullopt;
        text.remove_prefix(at + 1);
    }
    // The rest must be one integer, so a surplus separator fails: "1x2x3" with "x" leaves "2x3". A
    // success thus holds one value more than there are separators.
    if (!take(text))
        return std::nullopt;
    return values;
}

std::optional<std::vector<std::int64_t>> parseIntegerList(std::string_view text, char separator) {
    text = trimBlanks(text);
    std::vector<std::int64_t> values;
    for (;;) {
        const auto at = text.find(separator);
        // When no separator is left, at is npos and substr takes the whole rest. An empty part is
        // no integer, so "", "3,,5" and "3,5," all give none.
        const auto value = strictDecimal(text.substr(0, at));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (at == std::string_view::npos)
            return values;
        text.remove_prefix(at + 1);
    }
}

ConversionError notA(std::string_view option, std::string_view value, std::string_view expected) {
    return ConversionError(std::string(option) + ": \"" + std::string(value) + "\" is not " +
                           std::string(expected));
}

} // namespace starloom
