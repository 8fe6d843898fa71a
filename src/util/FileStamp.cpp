#include "util/FileStamp.h"

#include "util/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace starloom {

namespace {

constexpr std::uint64_t kSecret[5] = {0xA0761D6478BD642Fu, 0xE7037ED1A0B428DBu, 0x8EBC6AF09C88C6E3u,
                                      0x589965CC75374CC3u, 0x1D8E4E27C47D124Fu};

// The high and the low half of the full product, folded.
std::uint64_t folded(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
#else
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh, highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + lowHigh;
    const std::uint64_t low = (lowLow & 0xFFFFFFFFu) | (middle << 32);
    const std::uint64_t high = highHigh + (highLow >> 32) + (middle >> 32);
    return low ^ high;
#endif
}

// In the machine's own order: a stamp is compared only within one run.
std::uint64_t wordAt(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// Four lanes of 16 bytes, so that the multiplications of a block run side
// by side; each lane's state goes into its next product, so that the order
// of the bytes counts. The length and the last bytes are folded in at the end.
void StampHasher::addBlocks(const unsigned char* block, std::size_t count) {
    std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (; count > 0; --count, block += kBlock) {
        a = folded(wordAt(block) ^ kSecret[0], wordAt(block + 8) ^ a);
        b = folded(wordAt(block + 16) ^ kSecret[1], wordAt(block + 24) ^ b);
        c = folded(wordAt(block + 32) ^ kSecret[2], wordAt(block + 40) ^ c);
        d = folded(wordAt(block + 48) ^ kSecret[3], wordAt(block + 56) ^ d);
    }
    lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = d;
}

void StampHasher::add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    size_ += left;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(left, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        left -= take;
        if (pendingSize_ < kBlock)
            return;
        addBlocks(pending_, 1);
        pendingSize_ = 0;
    }
    addBlocks(p, left / kBlock);
    p += left / kBlock * kBlock;
    left %= kBlock;
    if (left > 0)
        std::memcpy(pending_, p, left);
    pendingSize_ = left;
}

FileStamp StampHasher::stamp() const {
    std::uint64_t h = folded(lanes_[0] ^ kSecret[4], lanes_[1] ^ size_) ^
                      folded(lanes_[2] ^ kSecret[1], lanes_[3] ^ kSecret[2]);
    unsigned char tail[kBlock] = {};
    std::memcpy(tail, pending_, pendingSize_);
    for (std::size_t at = 0; at < pendingSize_; at += 8)
        h = folded(h ^ wordAt(tail + at), kSecret[at / 8 % 4] ^ kSecret[4]);
    return {size_, static_cast<std::size_t>(folded(h, kSecret[0]) ^ h)};
}

FileStamp stampOf(std::string_view bytes) {
    StampHasher hasher;
    hasher.add(bytes);
    return hasher.stamp();
}

bool changedSince(const std::string& path, const FileStamp& known) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(nativePath(path), ec);
    if (ec)
        return false;
    if (size != known.size)
        return true;
    try {
        return stampOf(readWholeFile(path)) != known;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace starloom
