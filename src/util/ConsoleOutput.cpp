/*
 * Converts UTF-8 text to UTF-16 for a console and passes it on as plain bytes everywhere else.
 * writeOutput wraps a C stream in a StreamDevice for the length of one call, and writeText asks
 * that device what it is and picks the path. Console text goes straight to the system, past the C
 * library's buffer, so the stream is flushed before and after to keep the two in order.
 */
#include "util/ConsoleOutput.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace starloom {

std::u16string utf16Of(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    // Plain char may be signed; the shifts and comparisons below need values from 0 to 255.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = byte(i);
        // Zero marks a byte that cannot start a character: a continuation byte (0x80 to 0xBF) or
        // 0xF8 and above.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                             : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F
                                                                                       : lead & 0x07;
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            code = code << 6 | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is
        // refused.
        if (valid && (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out += u'\uFFFD';
            // Only one byte is skipped, so a good character right after a broken one survives: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

void writeText(OutputDevice& device, std::string_view utf8) {
    if (!device.isConsole()) {
        device.writeBytes(utf8);
        return;
    }
    // Consoles of older systems take a limited amount per call.
    constexpr std::size_t kPiece = 8192;
    const std::u16string text = utf16Of(utf8);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = std::min(kPiece, text.size() - at);
        // A high surrogate at the end of a piece waits for the next one. Only a full piece can get
        // here, so n drops from 8192 to 8191 and the loop still advances.
        if (at + n < text.size() && text[at + n - 1] >= 0xD800 && text[at + n - 1] <= 0xDBFF)
            --n; // the pair stays together
        if (!device.writeConsole(std::u16string_view(text).substr(at, n))) {
            // The bytes are a substitute only while nothing has been shown; after a first piece
            // they would repeat it.
            if (at == 0)
                device.writeBytes(utf8);
            return;
        }
        at += n;
    }
}

namespace {

class StreamDevice : public OutputDevice {
public:
    explicit StreamDevice(std::FILE* stream) : stream_(stream) {
#ifdef _WIN32
        handle_ = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
        DWORD mode = 0;
        // GetConsoleMode succeeds only on a console handle, so a stream redirected to a file or
        // pipe gets bytes.
        console_ = handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr &&
                   GetConsoleMode(handle_, &mode) != 0;
#endif
    }
    bool isConsole() const override { return console_; }
    bool writeConsole(std::u16string_view text) override {
#ifdef _WIN32
        DWORD written = 0;
        return WriteConsoleW(handle_, text.data(), static_cast<DWORD>(text.size()), &written,
                             nullptr) != 0;
#else
        static_cast<void>(text);
        return false;
#endif
    }
    void writeBytes(std::string_view bytes) override {
        std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    }

private:
    std::FILE* stream_;
    bool console_ = false;
#ifdef _WIN32
    HANDLE handle_ = nullptr;
#endif
};

} // namespace

void writeOutput(std::FILE* stream, std::string_view utf8) {
    // What the C library still holds goes first, in its order.
    std::fflush(stream);
    StreamDevice device(stream);
    writeText(device, utf8);
    std::fflush(stream);
}

} // namespace starloom
