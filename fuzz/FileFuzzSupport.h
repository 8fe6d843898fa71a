// What the fuzz targets of the map files share: inputs grown to the sizes at
// which the readers work in pieces and in threads, written to a file and
// read as the editor and --info read it, and the outcomes compared with the
// plain readings.
#pragma once

#include "FuzzSupport.h"
#include "map/MapFile.h"
#include "map/StarMap.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <typeinfo>

#include <unistd.h>

namespace starloom::fuzz {

// A file of up to two megabytes from a small input, so that what readers
// do only with large files (pieces, threads) is reached. The first six bytes
// are three 16-bit numbers: how many times, in eights, to repeat a middle
// stretch of the rest, where it starts, and how long it is; the stretch
// before it comes once at the start, the one after once at the end.
inline constexpr std::size_t kMaxGrown = std::size_t{2} << 20;
inline std::string grown(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return bytesOf(data, size);
    const auto number = [&](std::size_t at) {
        return static_cast<std::size_t>(data[at] | data[at + 1] << 8);
    };
    const std::string rest = bytesOf(data + 6, size - 6);
    const std::size_t start = number(2) % (rest.size() + 1);
    const std::size_t length = number(4) % (rest.size() - start + 1);
    const std::string_view head(rest.data(), start);
    const std::string_view middle(rest.data() + start, length);
    const std::string_view tail(rest.data() + start + length, rest.size() - start - length);
    std::size_t times = number(0) * 8;
    if (!middle.empty())
        times = std::min(times, (kMaxGrown - head.size() - tail.size()) / middle.size());
    std::string bytes;
    bytes.reserve(head.size() + middle.size() * times + tail.size());
    bytes.append(head);
    for (std::size_t i = 0; i < times; ++i)
        bytes.append(middle);
    bytes.append(tail);
    return bytes;
}

// The input as a file of the given name in a folder of this run, written
// plainly, for the readers that take a path.
inline std::string asFile(const std::string& bytes, const char* name) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("starloom-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("starloom-fuzz-" + std::to_string(::getpid())),
                                        ignored);
        });
        return made;
    }();
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// What a reading gives, or its error's kind and text.
template <class Result> struct Outcome {
    Result content{};
    std::string error;
};
template <class Read> auto outcomeOf(Read read) {
    Outcome<decltype(read())> outcome;
    try {
        outcome.content = read();
    } catch (const std::bad_alloc&) {
        finding("std::bad_alloc");
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "logic error: %s\n", e.what());
        finding("a logic error escaped");
    } catch (const std::exception& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
}

// The summary --info gives must be what the whole reading gives.
inline void checkSummary(const Outcome<MapSummary>& summary, const Outcome<MapContent>& whole) {
    const auto text = [](const std::string& error) {
        const auto colon = error.find(": ");
        return colon == std::string::npos ? error : error.substr(colon + 2);
    };
    check(text(summary.error) == text(whole.error), "--info's error differs from the reading's");
    if (!whole.error.empty())
        return;
    check(summary.content.header == whole.content.header, "--info's header differs");
    check(summary.content.stars == static_cast<std::int64_t>(whole.content.stars.size()),
          "--info's star count differs");
    ExtentScan extent;
    for (const TStars& star : whole.content.stars)
        extent.add(star.x, star.y);
    check(summary.content.extent == (whole.content.stars.empty() ? Extent{} : extent.extent()),
          "--info's extent differs");
}

// The input grown, as a file named `name`: the editor's reading (with the
// file's stamp) and --info's summary give what `plain` gives of the bytes.
template <class Plain>
void readAsTheEditorAndInfoDo(const std::uint8_t* data, std::size_t size, const char* name,
                              Plain plain) {
    const std::string bytes = grown(data, size);
    const std::string path = asFile(bytes, name);
    const auto whole = outcomeOf([&] { return plain(bytes, path); });
    FileStamp stamp;
    const auto read = outcomeOf([&] { return readMapFile(path, &stamp); });
    check(read.error == whole.error, "the reading's error differs from the plain one's");
    if (whole.error.empty()) {
        check(read.content.header == whole.content.header, "the header differs");
        check(read.content.stars == whole.content.stars, "the stars differ");
        check(stamp == stampOf(bytes), "the file's stamp differs");
    }
    checkSummary(outcomeOf([&] { return readMapSummary(path); }), whole);
}

} // namespace starloom::fuzz
