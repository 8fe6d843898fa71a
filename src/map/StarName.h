// A star's name: single bytes. Names of up to 40 bytes, the width of the
// map file's name field, live inside the record, so that reading a map of
// 100,000 stars allocates nothing per star. Longer ones (text maps allow
// them) are kept once each, for the whole run, in a store that the record
// points into: so a name is copied as plain bytes and dropped without a
// look, and a list of stars is freed without a look at each record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace starloom {

// A map file's name field: exactly StarName::kInline bytes.
struct NameField {
    const char* bytes;
};

class StarName {
public:
    static constexpr std::size_t kInline = 40;

    StarName() noexcept : bytes_{} {}
    StarName(std::string_view text) { assign(text); }
    StarName(const std::string& text) { assign(text); }
    StarName(const char* text) { assign(std::string_view(text)); }
    StarName(NameField field) noexcept { assign(field); }
    // Copies as plain bytes, written out member by member: the compiler then
    // builds a record in registers rather than copying a temporary one in
    // pieces that the processor cannot pass on quickly.
    StarName(const StarName& other) noexcept { copy(other); }
    StarName& operator=(const StarName& other) noexcept {
        if (this != &other)
            copy(other);
        return *this;
    }
    StarName& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    StarName& operator=(const std::string& text) { return *this = std::string_view(text); }
    StarName& operator=(const char* text) { return *this = std::string_view(text); }

    void assign(std::string_view text) {
        if (text.size() <= kInline) {
            if (!text.empty())
                std::memmove(bytes_, text.data(), text.size());
            size_ = static_cast<std::uint8_t>(text.size());
        } else {
            const std::string* kept = keep(text);
            std::memcpy(bytes_, &kept, sizeof kept);
            size_ = kLong;
        }
    }

    // One fixed-size copy, for the records of a binary map.
    void assign(NameField field) noexcept {
        std::memcpy(bytes_, field.bytes, kInline);
        size_ = kInline;
    }

    std::string_view view() const {
        return isLong() ? std::string_view(*heap()) : std::string_view(bytes_, size_);
    }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }

    friend bool operator==(const StarName& a, const StarName& b) { return a.view() == b.view(); }
    friend bool operator==(const StarName& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const StarName& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const StarName& a, const char* b) { return a.view() == b; }
    friend std::string operator+(const std::string& a, const StarName& b) { return a + b.str(); }
    friend std::string operator+(const StarName& a, const std::string& b) { return a.str() + b; }

private:
    static constexpr std::uint8_t kLong = 0xFF;
    // A long name keeps only its pointer into the store in the first bytes.
    // No pointer member: the record stays 41 bytes without alignment, which
    // keeps a star's record at 56 bytes.
    char bytes_[kInline];
    std::uint8_t size_ = 0;

    bool isLong() const { return size_ == kLong; }
    void copy(const StarName& other) noexcept {
        std::memcpy(bytes_, other.bytes_, kInline);
        size_ = other.size_;
    }
    const std::string* heap() const {
        const std::string* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    // The store's one copy of `text`, which stays until the program ends.
    static const std::string* keep(std::string_view text);
};

} // namespace starloom
