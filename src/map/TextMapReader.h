// Reading a text map's lines into a sink (records, or only a count and the
// extent). Almost every line is "x,y,type,name" with bare digits: those are
// read sixteen bytes at a time, with the line ends found ahead in blocks of
// 64 bytes, so that one line's reading does not wait for the last one's.
// Every other line, the header and every error go the careful way, a line
// at a time; the fast way takes a line only where it gives the same star.
// Maps of a megabyte or more are read by several threads at once.
#pragma once

#include "map/StarMap.h"
#include "util/Errors.h"
#include "util/Text.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace starloom::textmap {

// The value of a decimal field, or -1 when it is not a number, -2 when it is
// larger than 16 bits. A leading "+" is taken as a decimal integer takes it.
inline std::int32_t parseField(std::string_view text) {
    if (text.size() > 1 && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return -1;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
        if (value > 65535)
            return -2;
    }
    return value;
}

// One line, without its line end, read the careful way. Line 1 is the
// header. `firstZero` null: the bytes hold no zero byte.
template <class Sink> class LineReader {
public:
    LineReader(const std::string& source, const char* firstZero, Sink& sink)
        : source_(source), firstZero_(firstZero), sink_(sink) {}

    std::string header;
    std::size_t lineNumber = 0;

    void read(std::string_view line) {
        ++lineNumber;
        if (firstZero_ && line.data() + line.size() > firstZero_)
            fail("a zero byte; this is not a text map");
        if (lineNumber == 1) {
            if (line.size() >= 3)
                header = std::string(line.substr(1, line.size() - 2));
            return;
        }
        if (line.empty())
            fail("the line is empty");
        static const char* const kFields[] = {"x", "y", "star type"};
        std::uint16_t values[3];
        for (int f = 0; f < 3; ++f) {
            std::size_t digits = 0;
            std::int32_t quick = 0;
            while (digits < line.size() && digits < 5 &&
                   static_cast<unsigned char>(line[digits] - '0') < 10)
                quick = quick * 10 + (line[digits++] - '0');
            if (digits > 0 && digits < line.size() && line[digits] == ',' && quick <= 65535) {
                values[f] = static_cast<std::uint16_t>(quick);
                line.remove_prefix(digits + 1);
                continue;
            }
            const auto comma = line.find(',');
            if (comma == std::string_view::npos)
                fail("fewer than three commas (x,y,type,name expected)");
            const std::string_view text = trimControlView(line.substr(0, comma));
            const std::int32_t value = parseField(text);
            if (value == -1)
                fail(std::string("the ") + kFields[f] + " \"" + std::string(text) +
                     "\" is not a number from 0 to 65535");
            if (value == -2)
                fail(std::string("the ") + kFields[f] + " " + std::string(text) +
                     " is larger than 65535");
            values[f] = static_cast<std::uint16_t>(value);
            line.remove_prefix(comma + 1);
        }
        sink_.add(values[0], values[1], values[2], trimControlView(line));
    }

private:
    const std::string& source_;
    const char* firstZero_;
    Sink& sink_;

    [[noreturn]] void fail(const std::string& why) const {
        throw FormatError("\"" + source_ + "\", line " + std::to_string(lineNumber) + ": " + why);
    }
};

#if defined(__SSE2__)

// Bytes 0 to 15 at `p` that equal `c`, as bits.
inline std::uint32_t bytesEqual(__m128i v, char c) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

// The value of the `length` (1 to 8) decimal digits at `p`, whose eight
// bytes must be readable.
inline std::uint32_t digitsAt(const char* p, unsigned length) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return digitsValueOf8(w, length);
}

// A usual line from `s` up to its line feed at `lf`, when the sixteen bytes
// at `s` hold its three commas and the 24 bytes at `s` are readable. False
// leaves the line to the careful way.
template <class Sink>
[[gnu::always_inline]] inline bool readUsualLine(const char* s, const char* lf, Sink& sink) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const std::uint32_t commas = bytesEqual(v, ',');
    const __m128i fromZero = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const auto digits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)));
    const auto c1 = static_cast<unsigned>(std::countr_zero(commas));
    const std::uint32_t after1 = commas & (commas - 1);
    const auto c2 = static_cast<unsigned>(std::countr_zero(after1));
    const auto c3 = static_cast<unsigned>(std::countr_zero(after1 & (after1 - 1)));
    // The third comma inside the line; digits and commas only before it,
    // each field one to five digits.
    if (c3 >= 16 || static_cast<std::ptrdiff_t>(c3) >= lf - s)
        return false;
    const std::uint32_t before3 = (1u << c3) - 1;
    if (((digits | commas) & before3) != before3)
        return false;
    const unsigned l1 = c1, l2 = c2 - c1 - 1, l3 = c3 - c2 - 1;
    if (l1 - 1 > 4 || l2 - 1 > 4 || l3 - 1 > 4)
        return false;
    const std::uint32_t x = digitsAt(s, l1);
    const std::uint32_t y = digitsAt(s + c1 + 1, l2);
    const std::uint32_t type = digitsAt(s + c2 + 1, l3);
    if ((x | y | type) > 65535)
        return false;
    const char* name = s + c3 + 1;
    const char* nameEnd = lf;
    if (nameEnd > name && nameEnd[-1] == '\r')
        --nameEnd;
    std::string_view text(name, static_cast<std::size_t>(nameEnd - name));
    if (text.empty() || static_cast<unsigned char>(text.front()) <= 32 ||
        static_cast<unsigned char>(text.back()) <= 32)
        text = trimControlView(text);
    sink.add(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
             static_cast<std::uint16_t>(type), text);
    return true;
}

// The line feeds of the 64 bytes at `p`, as bits.
inline std::uint64_t lineFeeds64(const char* p) {
    const auto* q = reinterpret_cast<const __m128i*>(p);
    const std::uint64_t a = bytesEqual(_mm_loadu_si128(q), '\n');
    const std::uint64_t b = bytesEqual(_mm_loadu_si128(q + 1), '\n');
    const std::uint64_t c = bytesEqual(_mm_loadu_si128(q + 2), '\n');
    const std::uint64_t d = bytesEqual(_mm_loadu_si128(q + 3), '\n');
    return a | b << 16 | c << 32 | d << 48;
}

#endif

// Whether any byte is beyond ASCII, and the first zero byte (or the end);
// asked to, also how many line feeds there are (unless there is a zero byte).
struct ByteScan {
    bool beyondAscii = false;
    const char* firstZero = nullptr;
    std::size_t lineFeeds = 0;
};
inline ByteScan scanBytes(std::string_view bytes, bool countLineFeeds = false) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    ByteScan scan;
    bool zeroSeen = false;
#if defined(__SSE2__)
    __m128i high = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    const __m128i lf = _mm_set1_epi8('\n');
    // In blocks of 4 KB: per byte lane, up to 128 line feeds in each of two
    // counters.
    constexpr std::ptrdiff_t kBlock = 4096;
    while (!zeroSeen && end - p >= 64) {
        __m128i feedsAB = zero, feedsCD = zero;
        for (const char* blockEnd = p + std::min(kBlock, (end - p) / 64 * 64); p < blockEnd;
             p += 64) {
            const auto* q = reinterpret_cast<const __m128i*>(p);
            const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1);
            const __m128i c = _mm_loadu_si128(q + 2), d = _mm_loadu_si128(q + 3);
            const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
            high = _mm_or_si128(high, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
            if (countLineFeeds) {
                feedsAB = _mm_sub_epi8(_mm_sub_epi8(feedsAB, _mm_cmpeq_epi8(a, lf)),
                                       _mm_cmpeq_epi8(b, lf));
                feedsCD = _mm_sub_epi8(_mm_sub_epi8(feedsCD, _mm_cmpeq_epi8(c, lf)),
                                       _mm_cmpeq_epi8(d, lf));
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0) {
                zeroSeen = true;
                break;
            }
        }
        const __m128i sums =
            _mm_add_epi64(_mm_sad_epu8(feedsAB, zero), _mm_sad_epu8(feedsCD, zero));
        scan.lineFeeds +=
            static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
            static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
    scan.beyondAscii = _mm_movemask_epi8(high) != 0;
#endif
    unsigned tail = 0;
    for (const char* t = p; t < end; ++t) {
        tail |= static_cast<unsigned char>(*t);
        scan.lineFeeds += *t == '\n';
    }
    scan.beyondAscii = scan.beyondAscii || (tail & 0x80) != 0;
    const void* z = std::memchr(p, 0, static_cast<std::size_t>(end - p));
    scan.firstZero = z ? static_cast<const char*>(z) : end;
    return scan;
}

// The line from `from` to `to`, without a carriage return at its end.
inline std::string_view withoutCr(const char* from, const char* to) {
    std::string_view text(from, static_cast<std::size_t>(to - from));
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

// Every line the careful way.
template <class Careful> void readCarefully(std::string_view bytes, Careful& careful) {
    forEachLine(bytes, [&](std::string_view line) {
        careful.read(line);
        return true;
    });
}

#if defined(__SSE2__)
// The lines from `line` to `end` (the first one starting at `line`), the
// usual ones the fast way, the others through `careful`, which numbers them.
template <class Sink, class Careful>
void readLines(const char* line, const char* const end, Careful& careful, Sink& sink) {
    // Line feeds a block ahead of the lines, then the lines between them.
    constexpr std::size_t kBatch = 512;
    const char* feeds[kBatch + 64];
    const char* scanned = line;
    while (scanned < end) {
        std::size_t n = 0;
        for (; n < kBatch && end - scanned >= 64; scanned += 64) {
            for (std::uint64_t m = lineFeeds64(scanned); m != 0; m &= m - 1)
                feeds[n++] = scanned + std::countr_zero(m);
        }
        if (n < kBatch) {
            for (; scanned < end; ++scanned)
                if (*scanned == '\n')
                    feeds[n++] = scanned;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const char* lf = feeds[i];
            if (careful.lineNumber == 0 || end - line < 24 || !readUsualLine(line, lf, sink)) {
                careful.read(withoutCr(line, lf));
            } else {
                ++careful.lineNumber;
            }
            line = lf + 1;
        }
    }
    // The last line without a line end.
    if (line < end)
        careful.read(withoutCr(line, end));
}

#else
template <class Sink, class Careful>
void readLines(const char* line, const char* const end, Careful& careful, Sink&) {
    readCarefully(std::string_view(line, static_cast<std::size_t>(end - line)), careful);
}
#endif

// Large maps are read by several threads at once, each a piece of whole
// lines straight into its own stretch of the records. A sink that can take
// that has `TStars* addDefault(n)` (n records to fill in, in order) and
// `clear()`.
template <class Sink>
concept RecordsInPlace = requires(Sink& sink, std::size_t n) {
    { sink.addDefault(n) } -> std::same_as<TStars*>;
    sink.clear();
};

// A line's star into a record made beforehand.
inline void setStar(TStars& star, std::uint16_t x, std::uint16_t y, std::uint16_t type,
                    std::string_view name) {
    star.x = x;
    star.y = y;
    star.starType = type;
    star.name.assign(name);
}

// One thread's stretch of records, filled in order.
struct StretchSink {
    TStars* at;
    TStars* end;
    void reserve(std::size_t) {}
    void add(std::uint16_t x, std::uint16_t y, std::uint16_t type, std::string_view name) {
        if (at == end) // the line feeds were counted wrong: never write past the stretch
            throw FormatError("more lines than counted");
        setStar(*at++, x, y, type, name);
    }
};

constexpr std::size_t kBytesPerThread = 512 * 1024;
constexpr std::size_t kMostThreads = 4;

// How many threads read `size` bytes: one per half megabyte, at most four.
inline std::size_t threadsFor(std::size_t size) {
    return std::min<std::size_t>(
        {std::thread::hardware_concurrency(), kMostThreads, size / kBytesPerThread});
}

// Threads that wait for each other here wait a fraction of a millisecond:
// they yield instead of sleeping, since waking a sleeping thread can take
// longer than the wait.
class ShortLatch {
public:
    explicit ShortLatch(std::ptrdiff_t count) : count_(count) {}
    void count_down() { count_.fetch_sub(1, std::memory_order_release); }
    void wait() const {
        while (count_.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<std::ptrdiff_t> count_;
};

// Reads `bytes` in pieces of whole lines at once, each thread first looking
// over its piece (bytes beyond ASCII, zero bytes, line feeds), then, once
// the records are there, filling its stretch of them. The header; none
// (with `sink` as it was) for a file that needs the careful way: a zero
// byte, UTF-8 to convert, a line that fails (the caller then reads the file
// again in order to tell the first one), no thread to be had.
template <RecordsInPlace Sink>
std::optional<std::string> readPiecesAtOnce(std::string_view bytes, std::size_t threads,
                                            const std::string& source, Sink& sink) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // Pieces start after a line feed; the first one has the header.
    std::vector<const char*> cuts{begin};
    for (std::size_t k = 1; k < threads; ++k) {
        const char* from = begin + bytes.size() * k / threads;
        const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
        if (!found || static_cast<const char*>(found) + 1 == end)
            break;
        if (static_cast<const char*>(found) + 1 > cuts.back())
            cuts.push_back(static_cast<const char*>(found) + 1);
    }
    cuts.push_back(end);
    const std::size_t pieces = cuts.size() - 1;
    if (pieces < 2)
        return std::nullopt;
    auto scanPiece = [&](std::size_t k) {
        return scanBytes(std::string_view(cuts[k], static_cast<std::size_t>(cuts[k + 1] - cuts[k])),
                         true);
    };

    std::vector<ByteScan> scans(pieces);
    std::vector<std::size_t> firstStar(pieces + 1, 0);
    std::vector<char> failed(pieces, 0);
    TStars* records = nullptr;
    std::string header;
    std::atomic<bool> go{false};
    ShortLatch scanned(static_cast<std::ptrdiff_t>(pieces));
    ShortLatch placed(1);
    ShortLatch done(static_cast<std::ptrdiff_t>(pieces) - 1);
    auto fill = [&](std::size_t k) {
        try {
            StretchSink stretch{records + firstStar[k], records + firstStar[k + 1]};
            LineReader careful(source, nullptr, stretch);
            // Past the header its line numbers are not needed: a failing
            // line sends the whole file the careful way.
            if (k > 0)
                careful.lineNumber = 1;
            readLines(cuts[k], cuts[k + 1], careful, stretch);
            if (stretch.at != stretch.end)
                failed[k] = 1;
            if (k == 0)
                header = std::move(careful.header);
        } catch (...) {
            failed[k] = 1;
        }
    };
    auto piece = [&](std::size_t k) {
        scans[k] = scanPiece(k);
        scanned.count_down();
        placed.wait();
        if (go.load())
            fill(k);
        done.count_down(); // the last use of what this function shares
    };
    // Whatever happens below, the threads are let go and waited for; once
    // done they are left to end by themselves, which takes longer than
    // their work.
    struct Release {
        ShortLatch& placed;
        ShortLatch& done;
        bool released = false;
        void release() {
            if (!released)
                placed.count_down();
            released = true;
        }
        ~Release() {
            release();
            done.wait();
        }
    } release{placed, done};
    for (std::size_t k = 1; k < pieces; ++k) {
        try {
            std::thread(piece, k).detach();
        } catch (...) { // no thread to be had: let the others go, read in order
            for (std::size_t rest = k; rest < pieces; ++rest) {
                scanned.count_down();
                done.count_down();
            }
            return std::nullopt;
        }
    }
    scans[0] = scanPiece(0);
    scanned.count_down();
    scanned.wait();
    bool beyondAscii = false;
    std::size_t lines = 0;
    for (std::size_t k = 0; k < pieces; ++k) {
        if (scans[k].firstZero != cuts[k + 1])
            return std::nullopt;
        beyondAscii = beyondAscii || scans[k].beyondAscii;
        firstStar[k] = lines == 0 ? 0 : lines - 1;
        lines += scans[k].lineFeeds;
    }
    if (beyondAscii && !takenAsCp1252(bytes))
        return std::nullopt;
    // A line after the last line feed unless the file ends with it; every
    // line but the header is a star.
    if (end[-1] != '\n')
        ++lines;
    firstStar[pieces] = lines - 1;
    records = sink.addDefault(lines - 1);
    go = true;
    release.release();
    fill(0);
    done.wait();
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) {
        sink.clear();
        return std::nullopt;
    }
    return header;
}

// The text map's header; its stars go to `sink`. `lineByLine` reads every
// line the careful way: the plain reading the fast one must match.
template <class Sink>
std::string readTextStars(const std::string& fileBytes, const std::string& source, Sink& sink,
                          bool lineByLine = false) {
    // Large maps in pieces at once, converted from UTF-8 first if need be.
    auto atOnce = [&](const std::string& bytes) -> std::optional<std::string> {
        if constexpr (RecordsInPlace<Sink>) {
            if (const std::size_t threads = threadsFor(bytes.size()); !lineByLine && threads > 1)
                return readPiecesAtOnce(bytes, threads, source, sink);
        }
        return std::nullopt;
    };
    if (std::optional<std::string> header = atOnce(fileBytes))
        return std::move(*header);
    const ByteScan scan = scanBytes(fileBytes);
    // A map written by a UTF-8 editor is read in the maps' own code page.
    std::optional<std::string> converted;
    if (scan.beyondAscii)
        converted = textFileAsCp1252(fileBytes, [&](std::size_t line) {
            throw FormatError("\"" + source + "\", line " + std::to_string(line) +
                              ": a character that the maps' code page (Windows-1252) lacks");
        });
    const std::string& bytes = converted ? *converted : fileBytes;
    if (converted)
        if (std::optional<std::string> header = atOnce(bytes))
            return std::move(*header);
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    // A text map never holds a zero byte; a binary map always does.
    const char* firstZero = scan.firstZero;
    if (converted) {
        const void* zero = std::memchr(begin, 0, bytes.size());
        firstZero = zero ? static_cast<const char*>(zero) : end;
    }
    // Lines are rarely shorter than 12 bytes.
    sink.reserve(bytes.size() / 12);
    LineReader careful(source, firstZero, sink);
    if (!lineByLine && firstZero == end) {
        readLines(begin, end, careful, sink);
        return careful.header;
    }
    readCarefully(bytes, careful);
    return careful.header;
}

// A text map read as it comes from the file, a piece at a time, keeping no
// more than a piece and the line it ends inside: for files of plain ASCII
// without zero bytes, which need no conversion. `take` says false at the
// first piece with another byte; the file is then read whole.
template <class Sink> class PieceReader {
public:
    PieceReader(const std::string& source, Sink& sink)
        : careful_(source, nullptr, sink), sink_(sink) {}

    bool take(std::string_view piece) {
        const ByteScan scan = scanBytes(piece);
        if (scan.beyondAscii || scan.firstZero != piece.data() + piece.size())
            return false;
        pending_.append(piece);
        const auto lf = pending_.rfind('\n');
        if (lf == std::string::npos)
            return true;
        readLines(pending_.data(), pending_.data() + lf + 1, careful_, sink_);
        pending_.erase(0, lf + 1);
        return true;
    }
    // The header, once the last piece was taken.
    std::string finish() {
        readLines(pending_.data(), pending_.data() + pending_.size(), careful_, sink_);
        return careful_.header;
    }

private:
    LineReader<Sink> careful_;
    Sink& sink_;
    std::string pending_;
};

} // namespace starloom::textmap
