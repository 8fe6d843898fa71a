// The one JSON writer of the batch modes: compact (no blanks), keys in the
// order written. Strings come in the maps' code page, Windows-1252, and go
// out as UTF-8, each byte the character the editor shows for it; quotes and
// backslashes are escaped as \" and \\, control characters (below 0x20, DEL,
// and the C1 controls that the code page's five unassigned bytes stand for)
// as \u00XX, so that the output is plain text whatever a name holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // The key of the next value in an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(std::string_view cp1252);
    JsonWriter& value(const char* cp1252) { return value(std::string_view(cp1252)); }
    JsonWriter& unsignedValue(std::uint64_t number);
    // A real with `places` decimals; null when it is not finite.
    JsonWriter& decimal(double number, int places);
    template <class Numbers> JsonWriter& array(const Numbers& numbers) {
        beginArray();
        for (const auto n : numbers)
            value(static_cast<std::int64_t>(n));
        return endArray();
    }
    // key(name) and the value in one.
    template <class V> JsonWriter& field(std::string_view name, const V& v) {
        key(name);
        return value(v);
    }

    const std::string& text() const { return out_; }

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    void separate();
    std::string out_;
    // Per open object or array: whether a value was written in it yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

// A JSON string literal of Windows-1252 bytes.
std::string jsonString(std::string_view cp1252);

} // namespace starloom
