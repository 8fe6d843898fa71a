// Whole-file reading and atomic writing: a reader sees all or nothing, and a
// failed save never destroys the file it was to replace. Paths are UTF-8 text.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace starloom {

// The one conversion between the core's UTF-8 path text and the file system's
// own spelling (wide on Windows).
std::filesystem::path nativePath(const std::string& utf8);
std::string utf8Path(const std::filesystem::path& path);

// What a window sees of a read on another thread, and how it stops it: the
// bytes come so far out of `total`, and a request to stop, upon which the
// read throws Cancelled at its next step. `stopAt` stops it once that many
// bytes have come, as if asked then.
struct ReadWatch {
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> stop{false};
    std::uint64_t stopAt = UINT64_MAX;

    // `bytes` more have come; Cancelled when the read is to stop.
    void step(std::uint64_t bytes);
};

// The file's bytes, read with one allocation of its size. IoError naming the
// file when it cannot be read or is not a regular file (FIFO, device, folder),
// which is refused before it is opened. With `watch`, read in steps it sees.
std::string readWholeFile(const std::string& path, ReadWatch* watch = nullptr);

// A regular file open for reads at any place, opened with readWholeFile's
// checks and messages, so that a reader can take a large file in pieces.
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The size when opened.
    std::uint64_t size() const { return size_; }
    // Up to `n` bytes from `offset`; fewer only where the file ends. IoError
    // naming the file when the read fails.
    std::size_t readAt(std::uint64_t offset, char* into, std::size_t n);

private:
    std::string path_;
    std::uint64_t size_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr; // a HANDLE
#else
    int fd_ = -1;
#endif
};

// Writes to a temporary file in the same folder and renames it over the target
// only once complete, as QSaveFile does: a read-only target is refused, a
// symbolic link is followed (the link stays), the replaced file keeps its
// permission bits and group, and the temporary file never stays behind (one
// left by a killed save is removed by the next save into that folder). IoError
// naming the file on failure; the old file stays. A private file is readable
// and writable by its owner only (0600), whatever the umask and the old mode.
enum class FileAccess { Usual, Private };
void writeFileAtomically(const std::string& path, const std::string& bytes,
                         FileAccess access = FileAccess::Usual);

// True when a regular file is at the path (after following links).
bool fileExists(const std::string& path);

// True for a regular file, false when nothing is there; IoError when something
// else is (a folder, FIFO, socket or device), so that it is not taken for
// "missing".
bool regularFileExists(const std::string& path);

// The name a save of `target` by process `pid` gives its temporary file: in
// the target's folder, short whatever the target's name.
std::filesystem::path atomicTempName(const std::filesystem::path& target, long pid,
                                     const std::string& tag);

// Removes the temporary files that saves by processes now ended (or saves
// older than any save takes) left in the folder, whatever their target. Every
// atomic write does this for its own folder first.
void removeStaleTemporaries(const std::string& folder);

} // namespace starloom
