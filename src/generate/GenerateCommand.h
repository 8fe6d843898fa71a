// The batch mode --generate: a prefab galaxy written to a map file, named from
// a names file as the "New .." wizard names it.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "util/ArgumentTable.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace starloom {

inline constexpr char kPrefabHeader[] = "unknown territory";

// The option values as the command line gives them.
struct GenerateArguments {
    std::string out;
    std::string shape; // rectangle, ellipse or singularities
    std::string size;  // WxH in ly
    std::string stars;
    std::optional<std::string> knots;         // 1..4, default 1
    std::optional<std::string> names;         // a names file
    std::optional<std::string> arms{};        // spiral: 1..12, default 2
    std::optional<std::string> hole{};        // ring: 0..95 percent, default 50
    std::optional<std::string> clusters{};    // clusters: 1..100, default 8
    std::optional<std::string> mask{};        // image: a picture file
    std::optional<std::string> minDistance{}; // 0..1000 ly, default 0
};

struct GenerateOptions {
    std::string out;
    GalaxyRequest request; // the image shape's grid is read by the caller
    std::optional<std::string> namesFile;
    std::optional<std::string> maskFile{};
};

// A request that the generator refused; the text says why.
class GenerateRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const ModeRow& generateMode();
// The option values of --generate's parsed arguments.
GenerateArguments generateArguments(const ParsedArguments& parsed);

// ConversionError naming the option when a value is missing or malformed.
GenerateOptions parseGenerateOptions(const GenerateArguments& args);

// Generates and writes the galaxy; nothing is written when it fails.
// IoError or FormatError for the names file or the output, GenerateRefused
// naming the output for a request the shape cannot hold. Returns how a
// spaced map was made when a lattice took part, else nothing; `progress` is
// told how far a long spaced run is.
std::string runGenerate(const GenerateOptions& options, const GenerateProgress& progress = {});

} // namespace starloom
