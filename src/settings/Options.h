// What the options dialog stores: the folders cut from the three paths the
// user gave, in the order they are written.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace starloom {

// How the platform spells paths: the characters that end a folder, and the
// one to append.
struct PathSyntax {
    std::string_view separators;
    char separator;
};

inline constexpr PathSyntax kWindowsPaths{"\\/", '\\'};
inline constexpr PathSyntax kPosixPaths{"/", '/'};
#ifdef _WIN32
inline constexpr PathSyntax kNativePaths = kWindowsPaths;
#else
inline constexpr PathSyntax kNativePaths = kPosixPaths;
#endif

// The path up to and including its last separator; empty when it has none.
std::string dirOf(std::string_view path, const PathSyntax& syntax = kNativePaths);

struct OptionFields {
    std::string vgapPath;
    std::string map2PsPath;
    std::string gvPath;
};

// The five values of the path key as (name, value), in the order of writing:
// "sl", "VGAP", "Map", "Map2Ps", "GV".
std::vector<std::pair<std::string, std::string>>
pathValues(const OptionFields& fields, const std::string& programDir,
           const PathSyntax& syntax = kNativePaths);

} // namespace starloom
