// map2ps, the project's own PostScript writer: the arguments the export dialog
// passes, and the run from a map file to its ".eps" beside it.
#pragma once

#include "export/EpsWriter.h"

#include <string>
#include <vector>

namespace starloom {

struct Map2PsArguments {
    EpsOptions options;
    std::string map; // the map's path without ".map"
};

inline constexpr char kMap2PsUsage[] = "usage: map2ps [-aN] [-qK|-nK] [-pN] [-l] [-gN] MAP";

// What --help prints: the usage line and each option.
std::string map2PsHelp();
// "--help" or "-h" anywhere: no map is read then.
bool asksForHelp(const std::vector<std::string>& arguments);

// [-aN] [-qK|-nK] [-pN] [-l] [-gN] MAP, the map last. ConversionError naming
// the argument that is wrong.
Map2PsArguments parseMap2PsArguments(const std::vector<std::string>& arguments);

// The map path, the region's cell when one is given, ".eps".
std::string epsPathOf(const Map2PsArguments& arguments);

// Reads MAP.map, writes the EPS atomically; returns the written path. Throws
// the reader's, the writer's or the arguments' errors, and OutOfMemory
// ("Not enough memory to render ...") naming both files.
std::string runMap2Ps(const Map2PsArguments& arguments);

} // namespace starloom
