/*
 * Builds JSON text by appending to one string. Keys, values and opening brackets first go through
 * separate(), which places commas using a flag for a pending key and a stack with one entry per
 * open container. Callers must pair each opening with its closing, since close() pops that stack
 * unchecked.
 */
#include "util/Json.h"

#include "util/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace starloom {

std::string jsonString(std::string_view cp1252) {
    std::string out = "\"";
    out.reserve(cp1252.size() + 2);
    for (const char c : cp1252) {
        const char32_t cp = cp1252ToCodePoint(static_cast<unsigned char>(c));
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += c;
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
            out += buf;
        } else {
            out += cp1252ToUtf8(std::string_view(&c, 1));
        }
    }
    return out + "\"";
}

// A value right after its key takes no comma, and the key has already marked the container as
// filled. Two fields thus give {"a":1,"b":2}: only the second key finds filled_.back() true.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back())
            out_ += ',';
        filled_.back() = true;
    }
}

JsonWriter& JsonWriter::open(char bracket) {
    // Must run before the push, so that the comma and the filled mark go to the enclosing
    // container.
    separate();
    out_ += bracket;
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += jsonString(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::unsignedValue(std::uint64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::decimal(double number, int places) {
    separate();
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(number)) {
        out_ += "null";
        return *this;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, number);
    // No "-0.00": a figure that rounds to nothing has no sign.
    out_ += buf[0] == '-' && std::strtod(buf, nullptr) == 0 ? buf + 1 : buf;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view cp1252) {
    separate();
    out_ += jsonString(cp1252);
    return *this;
}

} // namespace starloom
