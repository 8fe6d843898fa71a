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

// The stamp of bytes given piece by piece in their order: the same as
// stampOf of them all, so that a file read in pieces is stamped as a whole.
class StampHasher {
public:
    void add(std::string_view bytes);
    FileStamp stamp() const;

private:
    static constexpr std::size_t kBlock = 64;
    std::uint64_t lanes_[4] = {0x9E3779B185EBCA87u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u,
                               0x85EBCA77C2B2AE63u};
    unsigned char pending_[kBlock] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t size_ = 0;

    void addBlocks(const unsigned char* blocks, std::size_t count);
};

// True when the file now holds other bytes than the stamp says: another size,
// or the same size with other content (a clock too coarse to tell two writes
// apart changes nothing here). A file only touched is unchanged; one that is
// gone or cannot be read is no change that a save would overwrite.
bool changedSince(const std::string& path, const FileStamp& known);

} // namespace starloom
