/*
 * Works out the rows of the list of stars in two steps: collect the indices that the filter keeps,
 * then sort them. Names are sorted through fixed-width folded keys, the other columns through
 * integers that hold value and index together. Filter and name order share one folding table, so
 * both treat letter case alike. Every order ends in the index as tie-breaker, which is why the
 * unstable std::sort gives a fixed result.
 */
#include "planets/StarTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace starloom {

namespace {

// Windows-1252 letters folded to lower case: ASCII, and the Latin-1 capitals
// 0xC0..0xDE but the multiplication sign, plus Š, Œ, Ž and Ÿ.
constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> fold{};
    // Bytes without a lower-case form stand for themselves.
    for (int c = 0; c < 256; ++c)
        fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
    // The small letters lie 32 higher. 0xD7 is left out, as it would otherwise match the division
    // sign 0xF7.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
    fold[0x8A] = 0x9A;
    fold[0x8C] = 0x9C;
    fold[0x8E] = 0x9E;
    fold[0x9F] = 0xFF;
    return fold;
}();

std::string_view withoutPadding(std::string_view name) {
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

constexpr std::size_t kKey = StarName::kInline;

// Each star's name folded into a fixed slot, blanks after it cut off and the
// rest zero: one memcmp compares two names.
std::vector<unsigned char> foldedNames(const StarMap& map) {
    // The zeros sort before any blank or letter, so "Sol" comes before "Sol 2".
    std::vector<unsigned char> keys(map.stars.size() * kKey, 0);
    for (std::size_t i = 0; i < map.stars.size(); ++i) {
        const std::string_view name = withoutPadding(map.stars[i].name.view()).substr(0, kKey);
        unsigned char* key = &keys[i * kKey];
        for (std::size_t k = 0; k < name.size(); ++k)
            key[k] = kFold[static_cast<unsigned char>(name[k])];
    }
    return keys;
}

// Expects `folded` to be in lower case already and folds only the text while comparing. Blanks are
// cut from the text but not from the filter: "sol " finds "Sol 2", but not "Sol" with padding.
bool holds(std::string_view text, const std::string& folded) {
    text = withoutPadding(text);
    if (folded.size() > text.size())
        return false;
    for (std::size_t at = 0; at + folded.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < folded.size() &&
               kFold[static_cast<unsigned char>(text[at + k])] ==
                   static_cast<unsigned char>(folded[k]))
            ++k;
        if (k == folded.size())
            return true;
    }
    return false;
}

std::uint32_t numericKey(const TStars& star, std::int32_t index, StarColumn column) {
    switch (column) {
    case StarColumn::X:
        return star.x;
    case StarColumn::Y:
        return star.y;
    case StarColumn::Type:
        return star.starType;
    default:
        return static_cast<std::uint32_t>(index);
    }
}

} // namespace

std::vector<std::int32_t> starTableRows(const StarMap& map, std::string_view filter,
                                        StarColumn column, bool descending) {
    std::vector<std::int32_t> rows;
    rows.reserve(map.stars.size());
    if (filter.empty()) {
        for (std::int32_t i = 0; i < map.starCount(); ++i)
            rows.push_back(i);
    } else {
        std::string folded(filter);
        for (char& c : folded)
            c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
        // An ID matches on any part of its digits: "12" keeps 12, 112 and 120.
        for (std::int32_t i = 0; i < map.starCount(); ++i)
            if (holds(map.stars[static_cast<std::size_t>(i)].name.view(), folded) ||
                std::to_string(i + 1).find(folded) != std::string::npos)
                rows.push_back(i);
    }

    if (column == StarColumn::Name) {
        // Covers all stars, not just the kept ones, so that a star index leads straight to its
        // key.
        const std::vector<unsigned char> keys = foldedNames(map);
        std::sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) {
            const int order = std::memcmp(&keys[static_cast<std::size_t>(a) * kKey],
                                          &keys[static_cast<std::size_t>(b) * kKey], kKey);
            if (order != 0)
                return descending ? order > 0 : order < 0;
            // Not turned round for a descending sort, so equal names stay in ID order.
            return a < b;
        });
        return rows;
    }
    // Key and ID packed into one number: a plain sort of integers.
    std::vector<std::uint64_t> packed(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::uint64_t key =
            numericKey(map.stars[static_cast<std::size_t>(rows[r])], rows[r], column);
        // Turns only the value round and leaves the index ascending: 5 and 9 become 0xFFFFFFFA and
        // 0xFFFFFFF6, so 9 comes first.
        if (descending)
            key = 0xFFFFFFFFu - key;
        // The value takes the upper half and decides first; the index below it settles ties and is
        // read back after the sort.
        packed[r] = key << 32 | static_cast<std::uint32_t>(rows[r]);
    }
    std::sort(packed.begin(), packed.end());
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = static_cast<std::int32_t>(packed[r] & 0xFFFFFFFFu);
    return rows;
}

} // namespace starloom
