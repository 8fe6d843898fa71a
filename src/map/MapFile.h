// The two map file formats: the game's binary ".map" file and the text form.
// Readers see the whole file or report what is wrong; writers are atomic.
#pragma once

#include "map/StarMap.h"
#include "util/FileStamp.h"
#include "util/Files.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

inline constexpr char kMapMagic[] = "VGA Planets 4 Map File ";
inline constexpr std::size_t kMagicLength = 23;
inline constexpr std::size_t kHeaderLength = 77;
// The most stars whose name table position (6 x N + 145) a binary map can
// store in its 32-bit field.
inline constexpr std::int32_t kMaxMapStars = (0x7FFFFFFF - 145) / 6;

struct MapContent {
    std::string header;
    std::vector<TStars> stars;
};

// Whether file names ignore letter case: Windows' file system does, so
// "UPPER.MAP" is a map file there as "upper.map" is.
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif

// True when the name's last part ends in `extension` (".map"): exactly, or in
// any letter case where names ignore it.
bool hasExtension(std::string_view fileName, std::string_view extension,
                  bool ignoreCase = kNamesIgnoreCase);
// The form a save writes: binary when the name ends in ".map".
bool isBinaryMapName(std::string_view fileName, bool ignoreCase = kNamesIgnoreCase);
// The form a file is read in, from its name and its first bytes: a file whose
// bytes begin as a binary map's do (the magic, and a zero byte in the header's
// numbers, which no readable text map holds) is one, whatever its name; for
// any other content the name decides.
bool isBinaryMap(std::string_view fileName, std::string_view firstBytes,
                 bool ignoreCase = kNamesIgnoreCase);
// The same for a file on disk; the name alone when its start cannot be read.
bool isBinaryMapFile(const std::string& path);

// Parsing from bytes. FormatError (wrong magic, bad text line) or IoError
// (the binary file ends before what its header describes); `source` names the
// file in the message.
MapContent parseBinaryMap(const std::string& bytes, const std::string& source);
MapContent parseTextMap(const std::string& bytes, const std::string& source);
// The same a line at a time: the plain reading the fast one must match.
MapContent parseTextMapLineByLine(const std::string& bytes, const std::string& source);

std::string encodeBinaryMap(const std::string& header, const std::vector<TStars>& stars);
// SaveRefused, naming the star or the header and the byte, when a header or
// name holds a line end or a zero byte inside: such a file would not read back.
std::string encodeTextMap(const std::string& header, const std::vector<TStars>& stars);

// Reads the file in the form its name asks for; `stamp`, when given, gets
// the stamp of the bytes read. With `watch` the read may run on a thread of
// its own: it counts the bytes read (twice the file's size in all) and
// throws Cancelled, having kept nothing, once asked to stop.
MapContent readMapFile(const std::string& path, FileStamp* stamp = nullptr,
                       ReadWatch* watch = nullptr);
// What --info tells of a map file: the header, the star count and the extent
// that reading it whole gives, with the reader's checks and errors, but no
// star kept.
struct MapSummary {
    std::string header;
    std::int64_t stars = 0;
    Extent extent; // the start values for a map without stars
};
MapSummary readMapSummary(const std::string& path);
// Writes the form the name asks for, atomically; nothing is written when the
// content cannot be written (SaveRefused). IoError on failure. `stamp`, when
// given, gets the stamp of the bytes written.
void writeMapFile(const std::string& path, const std::string& header,
                  const std::vector<TStars>& stars, FileStamp* stamp = nullptr);

// The name that a save, export or print proposes for the map (UTF-8): the
// header with blanks as "_", reduced to a plain file name with the
// extension, so that no header chooses the folder.
std::string headerToFileName(const std::string& header, std::string_view extension);

} // namespace starloom
