#include "util/FileStamp.h"

#include "util/Files.h"

#include <filesystem>
#include <functional>

namespace starloom {

FileStamp stampOf(std::string_view bytes) {
    return {bytes.size(), std::hash<std::string_view>{}(bytes)};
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
