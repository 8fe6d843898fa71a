// What a file held when this program read or wrote it, to tell later whether
// another program has changed it since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace starloom {

struct FileStamp {
    std::uint64_t size = 0;
    std::size_t hash = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(std::string_view bytes);

// True when the file now holds other bytes than the stamp says: another size,
// or the same size with other content (a clock too coarse to tell two writes
// apart changes nothing here). A file only touched is unchanged; one that is
// gone or cannot be read is no change that a save would overwrite.
bool changedSince(const std::string& path, const FileStamp& known);

} // namespace starloom
