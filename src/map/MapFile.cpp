#include "map/MapFile.h"

#include "map/TextMapReader.h"

#include "names/NameText.h"
#include "util/ByteIo.h"
#include "util/Errors.h"
#include "util/FileNames.h"
#include "util/FileNames.h"
#include "util/Files.h"
#include "util/Text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

namespace starloom {

namespace {

constexpr std::size_t kCountOffset = 100;
constexpr std::size_t kHeaderEnd = 112;
constexpr std::size_t kCoordStride = 6;

std::uint16_t u16At(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::string endsEarly(const std::string& source, const std::string& what, std::int64_t from,
                      std::int64_t length, std::size_t fileLength) {
    return "\"" + source + "\" ends early: " + what + " needs bytes " + std::to_string(from) +
           " to " + std::to_string(from + length - 1) + ", but the file has " +
           std::to_string(fileLength) + " bytes";
}

// A table of `count` records of `stride` bytes starting at file position
// `pos` (counted from 1) must lie within the file.
void checkTable(const std::string& source, const char* what, std::int64_t pos, std::int64_t count,
                std::int64_t stride, std::size_t fileLength) {
    const std::int64_t start = pos - 1;
    const std::int64_t length = count * stride;
    if (start < 0)
        throw IoError("\"" + source + "\": the " + std::string(what) + " starts at position " +
                      std::to_string(pos) + ", before the start of the file");
    if (start + length > static_cast<std::int64_t>(fileLength))
        throw IoError(endsEarly(
            source, "the " + std::string(what) + " of " + std::to_string(count) + " stars", start,
            length, fileLength));
}

} // namespace

bool hasExtension(std::string_view fileName, std::string_view extension, bool ignoreCase) {
    const auto slash = fileName.find_last_of("/\\");
    const std::string_view last =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    if (last.size() < extension.size())
        return false;
    const std::string_view end = last.substr(last.size() - extension.size());
    return ignoreCase ? equalIgnoringCase(end, extension) : end == extension;
}

bool isBinaryMapName(std::string_view fileName, bool ignoreCase) {
    return hasExtension(fileName, ".map", ignoreCase);
}

bool isBinaryMap(std::string_view fileName, std::string_view firstBytes, bool ignoreCase) {
    const std::string_view head = firstBytes.substr(0, kHeaderEnd);
    const bool binaryBytes = head.starts_with(std::string_view(kMapMagic, kMagicLength)) &&
                             head.find('\0') != std::string_view::npos;
    return binaryBytes || isBinaryMapName(fileName, ignoreCase);
}

bool isBinaryMapFile(const std::string& path) {
    char head[kHeaderEnd];
    std::size_t got = 0;
    try {
        FileReader file(path);
        got = file.readAt(0, head, sizeof head);
    } catch (const std::exception&) {
        // The reader that the name chooses says what is wrong.
    }
    return isBinaryMap(path, std::string_view(head, got));
}

namespace {

// The records of a binary map's two tables, as a forward iterator, so that
// the vector appends them in one go.
struct BinaryRecords {
    // A record still to be made, made right where it goes.
    struct Record {
        const unsigned char* coords;
        const char* names;
        operator TStars() const {
            return TStars{StarName(NameField{names}), u16At(coords + 4), u16At(coords),
                          u16At(coords + 2)};
        }
    };
    using iterator_category = std::forward_iterator_tag;
    using value_type = TStars;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Record;
    const unsigned char* coords;
    const char* names;
    Record operator*() const { return Record{coords, names}; }
    BinaryRecords& operator++() {
        coords += kCoordStride;
        names += kNameLength;
        return *this;
    }
    BinaryRecords operator++(int) {
        BinaryRecords before = *this;
        ++*this;
        return before;
    }
    bool operator==(const BinaryRecords& other) const { return coords == other.coords; }
};

// Stars as the file's readers hand them over: into records, or only counted
// and measured (--info), which keeps no record.
struct RecordSink {
    std::vector<TStars>& stars;
    void reserve(std::size_t n) { stars.reserve(n); }
    void add(std::uint16_t x, std::uint16_t y, std::uint16_t type, std::string_view name) {
        textmap::setStar(stars.emplace_back(), x, y, type, name);
    }
    // Records for a large text map's threads to fill in.
    TStars* addDefault(std::size_t n) {
        stars.resize(stars.size() + n);
        return stars.data() + stars.size() - n;
    }
    void clear() { stars.clear(); }
    // A binary map's tables: `count` coordinate records of 6 bytes and name
    // fields of 40. One bulk append: each record is built once, in place,
    // without zeroing it first or re-reading the vector's end per record.
    void addBinary(const unsigned char* coords, const char* names, std::size_t count) {
        stars.insert(stars.end(), BinaryRecords{coords, names},
                     BinaryRecords{coords + kCoordStride * count, names + kNameLength * count});
    }
};

// `read(bytes, source, sink)` returns the header.
template <class Read>
MapContent intoRecords(const std::string& bytes, const std::string& source, Read read) {
    MapContent content;
    RecordSink sink{content.stars};
    content.header = read(bytes, source, sink);
    return content;
}

struct SummarySink {
    std::int64_t count = 0;
    ExtentScan extent;
    void reserve(std::size_t) {}
    void add(std::uint16_t x, std::uint16_t y, std::uint16_t, std::string_view) {
        ++count;
        extent.add(x, y);
    }
    void addBinary(const unsigned char* coords, const char*, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i, coords += kCoordStride)
            add(u16At(coords), u16At(coords + 2), 0, {});
    }
    MapSummary summary(std::string header) const {
        MapSummary out;
        out.header = std::move(header);
        out.stars = count;
        if (count > 0)
            out.extent = extent.extent();
        return out;
    }
};

// The binary map's header; its stars go to `sink`.
template <class Sink>
std::string readBinaryStars(const std::string& bytes, const std::string& source, Sink& sink) {
    if (bytes.size() < kMagicLength)
        throw IoError(endsEarly(source, "the magic text", 0, kMagicLength, bytes.size()));
    if (bytes.compare(0, kMagicLength, kMapMagic) != 0)
        throw FormatError("\"" + source + "\" does not start with \"" + std::string(kMapMagic) +
                          "\"");
    if (bytes.size() < kHeaderEnd)
        throw IoError(endsEarly(source, "the header", 0, kHeaderEnd, bytes.size()));

    std::string header = bytes.substr(kMagicLength, kHeaderLength);
    const std::int64_t count = readI32(bytes, kCountOffset);
    const std::int64_t coordPos = readI32(bytes, kCountOffset + 4);
    const std::int64_t namePos = readI32(bytes, kCountOffset + 8);
    if (count < 0)
        throw FormatError("\"" + source + "\": its header gives a negative star count (" +
                          std::to_string(count) + ")");
    // Without stars the tables' positions are never read, whatever they say.
    if (count == 0)
        return header;
    checkTable(source, "coordinate table", coordPos, count, kCoordStride, bytes.size());
    checkTable(source, "name table", namePos, count, kNameLength, bytes.size());
    const auto coordBase = static_cast<std::size_t>(coordPos - 1);
    const auto nameBase = static_cast<std::size_t>(namePos - 1);
    sink.reserve(static_cast<std::size_t>(count));
    // Both tables were checked to lie inside the file: plain pointers from here.
    sink.addBinary(reinterpret_cast<const unsigned char*>(bytes.data()) + coordBase,
                   bytes.data() + nameBase, static_cast<std::size_t>(count));
    return header;
}

} // namespace

MapContent parseBinaryMap(const std::string& bytes, const std::string& source) {
    return intoRecords(bytes, source, readBinaryStars<RecordSink>);
}

namespace {

// Stars per piece when a binary map is read from its file: both tables'
// pieces (552 KB together) stay in the cache while their records are built;
// fewer, larger reads cost less than the system's work per read.
constexpr std::size_t kPieceStars = 12288;

// What the header of a binary map with stars says, once its tables are
// known to lie inside the file. None for every other file (too short,
// another magic, no stars, a table outside the file): reading the whole
// file then gives the result or the message, as parseBinaryMap does.
struct BinaryLayout {
    std::string header;
    std::size_t stars = 0;
    std::uint64_t coordStart = 0;
    std::uint64_t nameStart = 0;
};

std::optional<BinaryLayout> binaryLayout(FileReader& file) {
    const std::uint64_t size = file.size();
    std::string head(kHeaderEnd, '\0');
    if (size < kHeaderEnd || file.readAt(0, head.data(), kHeaderEnd) < kHeaderEnd ||
        head.compare(0, kMagicLength, kMapMagic) != 0)
        return std::nullopt;
    const std::int64_t count = readI32(head, kCountOffset);
    const std::int64_t coordStart = readI32(head, kCountOffset + 4) - std::int64_t{1};
    const std::int64_t nameStart = readI32(head, kCountOffset + 8) - std::int64_t{1};
    const auto fits = [&](std::int64_t start, std::size_t stride) {
        return start >= 0 &&
               start + count * static_cast<std::int64_t>(stride) <= static_cast<std::int64_t>(size);
    };
    if (count <= 0 || !fits(coordStart, kCoordStride) || !fits(nameStart, kNameLength))
        return std::nullopt;
    return BinaryLayout{head.substr(kMagicLength, kHeaderLength), static_cast<std::size_t>(count),
                        static_cast<std::uint64_t>(coordStart),
                        static_cast<std::uint64_t>(nameStart)};
}

// The coordinates of the stars (and their name fields where `names` says
// so), a piece at a time, each handed to `take` while it is in the cache.
// False when the file has shrunk since it was opened.
template <class Take>
bool readTables(FileReader& file, const BinaryLayout& layout, bool names, Take take) {
    const std::size_t piece = std::min(layout.stars, kPieceStars);
    const std::unique_ptr<char[]> coordBytes(new char[piece * kCoordStride]);
    const std::unique_ptr<char[]> nameBytes(new char[names ? piece * kNameLength : 0]);
    for (std::size_t done = 0; done < layout.stars; done += piece) {
        const std::size_t n = std::min(piece, layout.stars - done);
        if (file.readAt(layout.coordStart + done * kCoordStride, coordBytes.get(),
                        n * kCoordStride) < n * kCoordStride ||
            (names && file.readAt(layout.nameStart + done * kNameLength, nameBytes.get(),
                                  n * kNameLength) < n * kNameLength))
            return false;
        take(reinterpret_cast<const unsigned char*>(coordBytes.get()), nameBytes.get(), n);
    }
    return true;
}

// A binary map's records, read from its file in pieces, wherever its tables
// lie, so that the whole file is never copied into memory. The header; none
// (with `sink` empty) where the whole reading must tell what the file holds.
std::optional<std::string> readBinaryRecords(FileReader& file, RecordSink& sink,
                                             ReadWatch* watch = nullptr) {
    std::optional<BinaryLayout> layout = binaryLayout(file);
    if (!layout)
        return std::nullopt;
    sink.reserve(layout->stars);
    if (!readTables(file, *layout, true,
                    [&](const unsigned char* coords, const char* names, std::size_t n) {
                        sink.addBinary(coords, names, n);
                        if (watch)
                            watch->step(n * (kCoordStride + kNameLength));
                    })) {
        sink.clear();
        return std::nullopt;
    }
    return std::move(layout->header);
}

[[noreturn]] void outOfMemory(const std::string& path, std::uint64_t size) {
    throw OutOfMemory("Not enough memory to read the stars of \"" + path + "\" (" +
                      std::to_string(size) + " bytes)");
}

// The whole file as it was opened, a piece at a time, handed to `take`
// (false: stop). False when `take` stopped or the file has shrunk.
template <class Take> bool readInPieces(FileReader& file, Take take) {
    constexpr std::size_t kPiece = std::size_t{256} << 10;
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    for (std::uint64_t done = 0; done < file.size();) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, file.size() - done));
        const std::size_t got = file.readAt(done, piece.get(), want);
        if (got < want || !take(std::string_view(piece.get(), got)))
            return false;
        done += got;
    }
    return true;
}

// The stamp of the whole file, read in pieces; empty when the file no
// longer has the size it had when opened.
std::optional<FileStamp> stampInPieces(FileReader& file, ReadWatch* watch = nullptr) {
    StampHasher hasher;
    if (!readInPieces(file, [&](std::string_view piece) {
            hasher.add(piece);
            if (watch)
                watch->step(piece.size());
            return true;
        }))
        return std::nullopt;
    return hasher.stamp();
}

MapContent readBinaryMapFile(const std::string& path, FileStamp* stamp, ReadWatch* watch) {
    {
        FileReader file(path);
        if (watch)
            watch->total = (stamp ? 2 : 1) * file.size();
        try {
            MapContent content;
            RecordSink sink{content.stars};
            if (std::optional<std::string> header = readBinaryRecords(file, sink, watch)) {
                if (watch) // the header and the gaps between the tables count too
                    watch->step(file.size() - std::min<std::uint64_t>(watch->done, file.size()));
                const std::optional<FileStamp> read =
                    stamp ? stampInPieces(file, watch) : FileStamp{};
                if (read) {
                    if (stamp)
                        *stamp = *read;
                    content.header = std::move(*header);
                    return content;
                }
            }
        } catch (const std::bad_alloc&) {
            outOfMemory(path, file.size());
        }
    }
    if (watch) {
        watch->done = 0;
        watch->total = 2 * FileReader(path).size();
    }
    const std::string bytes = readWholeFile(path, watch);
    if (stamp)
        *stamp = stampOf(bytes);
    try {
        MapContent content = parseBinaryMap(bytes, path);
        if (watch)
            watch->step(bytes.size());
        return content;
    } catch (const std::bad_alloc&) {
        outOfMemory(path, bytes.size());
    }
}

} // namespace

MapContent parseTextMap(const std::string& bytes, const std::string& source) {
    return intoRecords(bytes, source,
                       [](const std::string& b, const std::string& s, RecordSink& sink) {
                           return textmap::readTextStars(b, s, sink);
                       });
}

MapContent parseTextMapLineByLine(const std::string& bytes, const std::string& source) {
    return intoRecords(bytes, source,
                       [](const std::string& b, const std::string& s, RecordSink& sink) {
                           return textmap::readTextStars(b, s, sink, true);
                       });
}

std::string encodeBinaryMap(const std::string& header, const std::vector<TStars>& stars) {
    const std::size_t n = stars.size();
    if (n > static_cast<std::size_t>(kMaxMapStars))
        throw IoError("A binary map holds at most " + std::to_string(kMaxMapStars) +
                      " stars, not " + std::to_string(n));
    const std::size_t size = n == 0 ? kHeaderEnd : 46 * n + 144;
    std::string bytes(size, '\0');
    bytes.replace(0, kMagicLength, kMapMagic);
    std::string head = header.substr(0, kHeaderLength);
    head.resize(kHeaderLength, ' ');
    bytes.replace(kMagicLength, kHeaderLength, head);
    const auto count = static_cast<std::int32_t>(n);
    writeI32(bytes, kCountOffset, count);
    writeI32(bytes, kCountOffset + 4, 120);
    writeI32(bytes, kCountOffset + 8, 6 * count + 145);
    const std::size_t nameBase = 144 + kCoordStride * n;
    for (std::size_t i = 0; i < n; ++i) {
        const TStars& star = stars[i];
        const std::size_t at = 119 + kCoordStride * i;
        writeU16(bytes, at, star.x);
        writeU16(bytes, at + 2, star.y);
        writeU16(bytes, at + 4, star.starType);
        bytes.replace(nameBase + kNameLength * i, kNameLength,
                      completeName(star.name.str()).substr(0, kNameLength));
    }
    return bytes;
}

namespace {

// A line end or a zero byte inside a text line would not read back.
[[noreturn]] void refuseBreakingByte(std::string_view text, const std::string& what) {
    const auto at = text.find_first_of(std::string_view("\n\r\0", 3));
    const char* name = text[at] == '\n'   ? "a line feed"
                       : text[at] == '\r' ? "a carriage return"
                                          : "a zero byte";
    throw SaveRefused(what + " holds " + name +
                      ", which a text map cannot hold; save the map in the binary form "
                      "(a name ending in \".map\") instead");
}

// Appends `text` and tells whether it holds a byte that breaks a line; ORs
// its bytes into `high` so that the caller learns of bytes beyond ASCII
// without another pass.
bool appendLineText(std::string& out, std::string_view text, unsigned& high) {
    bool breaking = false;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        high |= b;
        breaking |= b == '\n' || b == '\r' || b == 0;
    }
    out.append(text);
    return breaking;
}

void appendNumber(std::string& out, std::uint16_t value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

std::string encodeTextMap(const std::string& header, const std::vector<TStars>& stars) {
    unsigned high = 0;
    std::string out = "<";
    out.reserve(stars.size() * 24 + header.size() + 4);
    if (appendLineText(out, trimControlView(header), high))
        refuseBreakingByte(trimControlView(header), "The header");
    out += ">\r\n";
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const TStars& star = stars[i];
        appendNumber(out, star.x);
        out += ',';
        appendNumber(out, star.y);
        out += ',';
        appendNumber(out, star.starType);
        out += ',';
        const std::string_view name = trimControlView(star.name);
        if (appendLineText(out, name, high))
            refuseBreakingByte(name, "The name of star " + std::to_string(i + 1));
        out += "\r\n";
    }
    // Code-page bytes that happen to form UTF-8 would be read as UTF-8; such a
    // file is written as UTF-8, which reads back to the same bytes. Only the
    // header and the names can hold bytes beyond ASCII.
    if ((high & 0x80) != 0 && textKind(out) == TextKind::Utf8)
        return cp1252ToUtf8(out);
    return out;
}

MapContent readMapFile(const std::string& path, FileStamp* stamp, ReadWatch* watch) {
    if (isBinaryMapFile(path))
        return readBinaryMapFile(path, stamp, watch);
    if (watch)
        watch->total = 2 * FileReader(path).size();
    const std::string bytes = readWholeFile(path, watch);
    if (stamp)
        *stamp = stampOf(bytes);
    try {
        // The stars are read by several threads at once, which hear no stop:
        // the whole second half counts at their end.
        MapContent content = parseTextMap(bytes, path);
        if (watch)
            watch->step(bytes.size());
        return content;
    } catch (const std::bad_alloc&) {
        outOfMemory(path, bytes.size());
    }
}

namespace {

// A binary map's summary from its header and its coordinates, read in
// pieces; none where reading the whole file is needed to say what is wrong.
std::optional<MapSummary> binarySummaryInPieces(const std::string& path) {
    FileReader file(path);
    try {
        const std::optional<BinaryLayout> layout = binaryLayout(file);
        SummarySink sink;
        if (layout && readTables(file, *layout, false,
                                 [&](const unsigned char* coords, const char* names,
                                     std::size_t n) { sink.addBinary(coords, names, n); }))
            return sink.summary(layout->header);
    } catch (const std::bad_alloc&) {
        outOfMemory(path, file.size());
    }
    return std::nullopt;
}

// A plain ASCII text map's summary, read in pieces: its bytes are never all
// in memory at once. None for every other text map, and for one that fails,
// which the whole reading then reads (and names what is wrong with it).
std::optional<MapSummary> asciiTextSummary(const std::string& path) {
    SummarySink sink;
    try {
        textmap::PieceReader reader(path, sink);
        FileReader file(path);
        if (!readInPieces(file, [&](std::string_view piece) { return reader.take(piece); }))
            return std::nullopt;
        return sink.summary(reader.finish());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

MapSummary readMapSummary(const std::string& path) {
    const bool binary = isBinaryMapFile(path);
    if (binary) {
        if (std::optional<MapSummary> summary = binarySummaryInPieces(path))
            return *summary;
    } else if (std::optional<MapSummary> summary = asciiTextSummary(path)) {
        return *summary;
    }
    const std::string bytes = readWholeFile(path);
    SummarySink sink;
    std::string header;
    try {
        header = binary ? readBinaryStars(bytes, path, sink)
                        : textmap::readTextStars(bytes, path, sink);
    } catch (const std::bad_alloc&) {
        outOfMemory(path, bytes.size());
    }
    return sink.summary(std::move(header));
}

void writeMapFile(const std::string& path, const std::string& header,
                  const std::vector<TStars>& stars, FileStamp* stamp) {
    std::string bytes;
    try {
        bytes =
            isBinaryMapName(path) ? encodeBinaryMap(header, stars) : encodeTextMap(header, stars);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("Not enough memory to write " + std::to_string(stars.size()) +
                          " stars to \"" + path + "\"");
    }
    writeFileAtomically(path, bytes);
    if (stamp)
        *stamp = stampOf(bytes);
}

std::string headerToFileName(const std::string& header, std::string_view extension) {
    std::string name = cp1252ToUtf8(trimControl(header));
    std::replace(name.begin(), name.end(), ' ', '_');
    return plainFileName(name, extension);
}

} // namespace starloom
