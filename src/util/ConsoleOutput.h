// Text for the user on stdout and stderr; UTF-8 inside the program. A Windows
// console takes it as UTF-16 through WriteConsoleW, whatever its code page; a
// file or a pipe gets the UTF-8 bytes (what readers of the JSON expect), as
// everywhere else.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace starloom {

// What a stream's text reaches: the system's calls, replaced in tests.
class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    virtual bool isConsole() const = 0;
    // A console's characters; false when the write failed.
    virtual bool writeConsole(std::u16string_view text) = 0;
    // A file's or pipe's bytes.
    virtual void writeBytes(std::string_view bytes) = 0;
};

// UTF-8 to UTF-16; each byte that is not part of a UTF-8 character becomes
// U+FFFD.
std::u16string utf16Of(std::string_view utf8);

// The text in the form the device takes. A console gets it in pieces that
// never split a character; should the console refuse, the bytes go as they
// are.
void writeText(OutputDevice& device, std::string_view utf8);

// The text on stdout or stderr.
void writeOutput(std::FILE* stream, std::string_view utf8);

} // namespace starloom
