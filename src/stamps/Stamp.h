// Stamps in memory and in their files: a size and star offsets, the stamp
// folder in the program's directory, the names that may become file names,
// and the listing of the folder.
#pragma once

#include "stamps/StampStar.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

inline constexpr char kStampFolderName[] = "slStamps";
inline constexpr char kStampExtension[] = ".sls";

struct Stamp {
    std::int32_t size = 0; // edge of the square shown around the centre, ly
    std::vector<TStampStar> stars;

    bool operator==(const Stamp&) const = default;
};

// A name that cannot be a stamp's file name; the text says why.
class StampNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: the size, then x and y of each star, little-endian.
std::string encodeStamp(const Stamp& stamp);
// All or nothing: FormatError naming `fileName` when the length is not 4
// plus a multiple of 8.
Stamp decodeStamp(const std::string& bytes, const std::string& fileName);

// IoError or FormatError naming the file; nothing is returned half-read.
Stamp readStampFile(const std::string& path);
// Atomic: a failed write leaves the old file as it was. IoError on failure.
void writeStampFile(const std::string& path, const Stamp& stamp);

// Why the name cannot be a stamp's file name, or nothing when it can: a
// name never reaches outside the stamp folder, and is one that Windows and
// other systems accept alike.
std::optional<std::string> stampNameRefusal(std::string_view name);

// programDir + "slStamps", without a trailing separator.
std::string stampFolder(const std::string& programDir);
// The file of the named stamp in the folder; StampNameError for a refused
// name.
std::string stampPath(const std::string& programDir, std::string_view name);

// The stamps of the folder: the names of its "*.sls" files without the
// extension, sorted without regard to case. Nothing when the folder is
// missing; the listing never creates it.
std::optional<std::vector<std::string>> getStamps(const std::string& programDir);

// "newStamp", else "newStamp2", "newStamp3", ...: the first name that no
// stamp file of the folder has, letter case aside (as on Windows).
std::string freshStampName(const std::string& programDir);

// Writes the stamp under the name, creating the stamp folder when missing.
// StampNameError for a refused name (nothing written), IoError on failure.
void saveStamp(const std::string& programDir, std::string_view name, const Stamp& stamp);
// Reads the named stamp; StampNameError, IoError or FormatError.
Stamp loadStamp(const std::string& programDir, std::string_view name);

} // namespace starloom
