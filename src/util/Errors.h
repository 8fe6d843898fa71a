// Typed errors of the core. Their text is fit to show to the user as it is.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace starloom {

// A file could not be opened, read or written, or it ends early.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write the system refused, its reason ("No space left on device") apart
// from the message that names the file.
class WriteError : public IoError {
public:
    WriteError(const std::string& message, std::string reason)
        : IoError(message), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// A file was read but its content is not what it should be.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should hold a number does not.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A writer that could not write the content so that its reader gives it back.
class SaveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memory for a size that the input asks for could not be had.
class OutOfMemory : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user stopped long work; nothing was changed or written.
class Cancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `work`; a std::bad_alloc on its way becomes OutOfMemory: "Not enough
// memory to " and `what`, which names the file. A more precise OutOfMemory
// from inside passes unchanged.
template <class Work>
decltype(auto) namingMemory(const std::string& what, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("Not enough memory to " + what);
    }
}

} // namespace starloom
