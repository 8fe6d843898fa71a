#include "util/Files.h"

#include "util/Errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace starloom {

namespace {
std::string reason() {
    return std::strerror(errno);
}
} // namespace

std::string readWholeFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw IoError("Could not read \"" + path + "\": it is a folder");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw IoError("Could not open \"" + path + "\": " + reason());
    std::string bytes;
    // One read of the whole size where the size is known; then to the end.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0)
            bytes.resize(static_cast<std::size_t>(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(f) != 0;
    const std::string why = failed ? reason() : std::string();
    std::fclose(f);
    if (failed)
        throw IoError("Could not read \"" + path + "\": " + why);
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::random_device rd;
    const fs::path temp =
        target.parent_path() / (".~" + target.filename().string() + "." + std::to_string(rd()));
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f)
        throw IoError("Could not write \"" + path + "\": " + reason());
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::string why = ok ? std::string() : reason();
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = reason();
    }
    if (ok) {
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            why = ec.message();
        }
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw IoError("Could not write \"" + path + "\": " + why);
    }
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace starloom
