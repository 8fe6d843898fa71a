// A star's name: single bytes. Names of up to 40 bytes, the width of the
// map file's name field, live inside the record, so that reading a map of
// 100,000 stars allocates nothing per star; longer ones (text maps allow
// them) go to the heap.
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

    StarName() = default;
    StarName(std::string_view text) { assign(text); }
    StarName(const std::string& text) { assign(text); }
    StarName(const char* text) { assign(std::string_view(text)); }
    // One fixed-size copy, so that a binary map's records are built in one go.
    StarName(NameField field) noexcept : size_(kInline) {
        std::memcpy(bytes_, field.bytes, kInline);
    }
    StarName(const StarName& other) { assign(other.view()); }
    StarName(StarName&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        size_ = other.size_;
        other.size_ = 0;
    }
    StarName& operator=(const StarName& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    StarName& operator=(StarName&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            size_ = other.size_;
            other.size_ = 0;
        }
        return *this;
    }
    StarName& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    StarName& operator=(const std::string& text) { return *this = std::string_view(text); }
    StarName& operator=(const char* text) { return *this = std::string_view(text); }
    ~StarName() { release(); }

    void assign(std::string_view text) {
        if (isLong()) {
            heap()->assign(text);
            return;
        }
        if (text.size() == kInline) { // the common case: a name field of a map file
            std::memcpy(bytes_, text.data(), kInline);
            size_ = kInline;
        } else if (text.size() < kInline) {
            std::memcpy(bytes_, text.data(), text.size());
            size_ = static_cast<std::uint8_t>(text.size());
        } else {
            setHeap(new std::string(text));
            size_ = kLong;
        }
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
    // A long name keeps only its pointer in the first bytes. No pointer
    // member: the record stays 41 bytes without alignment, which keeps a
    // star's record at 56 bytes.
    char bytes_[kInline];
    std::uint8_t size_ = 0;

    bool isLong() const { return size_ == kLong; }
    std::string* heap() const {
        std::string* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    void setHeap(std::string* p) { std::memcpy(bytes_, &p, sizeof p); }
    void release() {
        if (isLong())
            delete heap();
        size_ = 0;
    }
};

} // namespace starloom
