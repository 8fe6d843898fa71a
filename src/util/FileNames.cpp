/*
 * Turns a proposed text into a file name that can be offered for saving. plainFileName filters the
 * text piece by piece, then trims it, takes off an extension already there, guards against device
 * names and shortens the result before it adds the extension. The order matters, since each step
 * works on what the one before left. The case-blind comparison serves both the extension and the
 * device names.
 */
#include "util/FileNames.h"

#include <algorithm>

namespace starloom {

char asciiLower(char c) {
    // Bytes of multi-byte UTF-8 characters pass unchanged, and the locale plays no part.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && equalIgnoringCase(text.substr(text.size() - end.size()), end);
}

// The length of the UTF-8 sequence that starts with `lead`; 1 for a stray
// byte, which is taken as it stands.
std::size_t sequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up start no sequence and count as 1.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool isEdge(char c) {
    return c == '.' || c == ' ';
}

void trimEdges(std::string& name) {
    const auto first = std::find_if_not(name.begin(), name.end(), [](char c) {
        return isEdge(c);
    });
    name.erase(name.begin(), first);
    while (!name.empty() && isEdge(name.back()))
        name.pop_back();
}

} // namespace

bool isReservedDeviceName(std::string_view name) {
    // Only the part before the first dot counts, without its trailing blanks: "nul.tar.gz" and
    // "CON .txt" are both reserved.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (equalIgnoringCase(base, device))
            return true;
    if (base.size() < 4 || !(equalIgnoringCase(base.substr(0, 3), "COM") ||
                             equalIgnoringCase(base.substr(0, 3), "LPT")))
        return false;
    const std::string_view number = base.substr(3);
    // COM1 to COM9 are reserved; COM0 and COM10 are not.
    if (number.size() == 1)
        return number[0] >= '1' && number[0] <= '9';
    // Windows keeps the superscript digits one to three too, here in UTF-8.
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

std::string plainFileName(std::string_view proposed, std::string_view extension) {
    const std::string suffix = "." + std::string(extension);
    std::string name;
    name.reserve(proposed.size());
    for (std::size_t i = 0; i < proposed.size();) {
        const auto lead = static_cast<unsigned char>(proposed[i]);
        // A sequence cut short by the end of the text is taken as the bytes that are left.
        std::size_t length = std::min(sequenceLength(lead), proposed.size() - i);
        const std::string_view piece = proposed.substr(i, length);
        i += length;
        // C0, DEL and the C1 controls (U+0080 - U+009F).
        if (lead < 0x20 || lead == 0x7F ||
            (lead == 0xC2 && piece.size() == 2 && static_cast<unsigned char>(piece[1]) < 0xA0))
            continue;
        if (std::string_view("/\\<>:\"|?*").find(static_cast<char>(lead)) !=
            std::string_view::npos) {
            name += '_';
            continue;
        }
        // Compared with the output, not the input, so two dots with a dropped control character
        // between them also become one.
        if (lead == '.' && !name.empty() && name.back() == '.')
            continue;
        name += piece;
    }
    trimEdges(name);
    // Trimmed before, as a trailing blank would hide the extension, and again after, as "a .scx"
    // leaves "a ". With the extension "scx", "Arena.SCX" ends up as "Arena.scx".
    if (endsWithIgnoringCase(name, suffix))
        name.resize(name.size() - suffix.size());
    trimEdges(name);
    if (name.empty())
        name = "map";
    // Done once the extension is off and before the cut, so that the added "_" counts towards the
    // length.
    if (isReservedDeviceName(name))
        name.insert(0, "_");
    // Cut at a character's start, never inside one.
    const std::size_t room = kMaxProposedName - suffix.size();
    if (name.size() > room) {
        std::size_t cut = room;
        // With a four-byte suffix the room is 196; if name[196] is a continuation byte, the cut
        // moves back to the lead byte and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
        // The cut may have left a blank or dot at the new end.
        trimEdges(name);
    }
    return name + suffix;
}

} // namespace starloom
