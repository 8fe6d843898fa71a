/*
 * Turns a stamp into bytes and back, and ties stamp names to files in one folder under the program
 * directory. Saving and loading by name get their path from stampPath, which throws for a refused
 * name before the disk is touched; the bytes then pass through encodeStamp or decodeStamp. The
 * listing strips the extension that stampPath adds. No state is kept between calls, so each
 * listing reads the folder anew.
 */
#include "stamps/Stamp.h"

#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/FileNames.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>

namespace starloom {

namespace {

constexpr std::size_t kSizeBytes = 4;
constexpr std::size_t kStarBytes = 8;

std::string folded(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), asciiLower);
    return s;
}

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Follows the separator the folder ends in, so "C:/app/" goes on with '/'. Otherwise the
// platform's own is used; it is a wchar_t on Windows, hence the cast.
char separatorOf(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder.back();
    return static_cast<char>(std::filesystem::path::preferred_separator);
}

} // namespace

std::string encodeStamp(const Stamp& stamp) {
    std::string bytes(kSizeBytes + kStarBytes * stamp.stars.size(), '\0');
    writeI32(bytes, 0, stamp.size);
    std::size_t at = kSizeBytes;
    for (const TStampStar& s : stamp.stars) {
        writeI32(bytes, at, s.x);
        writeI32(bytes, at + 4, s.y);
        at += kStarBytes;
    }
    return bytes;
}

Stamp decodeStamp(const std::string& bytes, const std::string& fileName) {
    const std::string where = "The stamp file " + inQuotes(fileName);
    if (bytes.empty())
        throw FormatError(where + " is empty; a stamp file holds at least its size (4 bytes)");
    // The length test comes first so that the unsigned subtraction cannot wrap. 4 bytes are a
    // stamp without stars, 28 bytes hold three stars, and 30 bytes are refused since 26 is no
    // multiple of 8.
    if (bytes.size() < kSizeBytes || (bytes.size() - kSizeBytes) % kStarBytes != 0)
        throw FormatError(where + " is " + std::to_string(bytes.size()) +
                          " bytes long, which is not 4 bytes of size plus 8 bytes per star");
    Stamp stamp;
    stamp.size = readI32(bytes, 0);
    stamp.stars.resize((bytes.size() - kSizeBytes) / kStarBytes);
    std::size_t at = kSizeBytes;
    for (TStampStar& s : stamp.stars) {
        s.x = readI32(bytes, at);
        s.y = readI32(bytes, at + 4);
        at += kStarBytes;
    }
    return stamp;
}

Stamp readStampFile(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    try {
        return decodeStamp(bytes, path);
    } catch (const std::bad_alloc&) {
        // The 4 bytes of the size drop out in the integer division: 28 / 8 gives 3 stars.
        throw OutOfMemory("Not enough memory for the " + std::to_string(bytes.size() / 8) +
                          " stars of the stamp file " + inQuotes(path));
    }
}

void writeStampFile(const std::string& path, const Stamp& stamp) {
    writeFileAtomically(path, encodeStamp(stamp));
}

std::optional<std::string> stampNameRefusal(std::string_view name) {
    const std::string it = "The stamp name " + inQuotes(name);
    if (name.empty())
        return std::string("A stamp needs a name.");
    if (name == "." || name == "..")
        return it + " names a folder, not a file.";
    for (const char c : name) {
        // Compared as unsigned, since a plain char may be signed: the bytes of a UTF-8 letter
        // would then be negative and pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return "The stamp name holds a control character, which a file name cannot hold.";
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return it + " holds \"" + std::string(1, c) + "\", which a file name cannot hold.";
    }
    // back() needs a character; the empty name was turned away at the top.
    if (name.back() == ' ' || name.back() == '.')
        return it + " ends in a " + (name.back() == ' ' ? "blank" : "dot") +
               ", which a file name cannot.";
    if (isReservedDeviceName(name))
        return it + " is a device name that Windows keeps for itself.";
    return std::nullopt;
}

std::string stampFolder(const std::string& programDir) {
    // Nothing is put between the two, so programDir has to end in a separator: "/opt/app/" gives
    // "/opt/app/slStamps".
    return programDir + kStampFolderName;
}

std::string stampPath(const std::string& programDir, std::string_view name) {
    if (const auto refusal = stampNameRefusal(name))
        throw StampNameError(*refusal);
    return stampFolder(programDir) + separatorOf(programDir) + std::string(name) + kStampExtension;
}

std::optional<std::vector<std::string>> getStamps(const std::string& programDir) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failure without throwing. A missing folder gives no list,
    // a folder without stamps an empty one.
    std::error_code ec;
    const fs::path folder = nativePath(stampFolder(programDir));
    if (!fs::is_directory(folder, ec))
        return std::nullopt;
    std::vector<std::string> names;
    const std::string_view extension = kStampExtension;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind))
            continue;
        const std::string file = utf8Path(it->path().filename());
        // A file called just ".sls" would be a stamp without a name. The test also keeps the
        // subtractions below from wrapping.
        if (file.size() <= extension.size())
            continue;
        std::string ending = file.substr(file.size() - extension.size());
#ifdef _WIN32
        // As Windows' own file list: "X.SLS" is a stamp there.
        std::transform(ending.begin(), ending.end(), ending.begin(), asciiLower);
#endif
        if (ending == extension)
            names.push_back(file.substr(0, file.size() - extension.size()));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = folded(a), fb = folded(b);
        // "Ab" and "ab" fold to the same text; the plain comparison then settles their order, so
        // it does not depend on how the folder was read.
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

std::string freshStampName(const std::string& programDir) {
    const std::vector<std::string> listed = getStamps(programDir).value_or(std::vector<std::string>{});
    // With "NEWSTAMP.sls" and "newStamp2.sls" in the folder the result is "newStamp3". The listing
    // is compared without regard to case, and the disk is then asked for the exact path.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? "newStamp" : "newStamp" + std::to_string(n);
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const std::string& l) { return equalIgnoringCase(l, name); }) &&
            !fileExists(stampPath(programDir, name)))
            return name;
    }
}

void saveStamp(const std::string& programDir, std::string_view name, const Stamp& stamp) {
    // The path comes first: a refused name throws here, before a folder is created for it.
    const std::string path = stampPath(programDir, name);
    std::error_code ec;
    // A failure shows in the write that follows, which names the file.
    std::filesystem::create_directories(nativePath(stampFolder(programDir)), ec);
    writeStampFile(path, stamp);
}

Stamp loadStamp(const std::string& programDir, std::string_view name) {
    return readStampFile(stampPath(programDir, name));
}

} // namespace starloom
