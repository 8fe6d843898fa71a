// The options of --render IN OUT and the request they make.
#pragma once

#include "chart/ChartLayout.h"
#include "util/ArgumentTable.h"

#include <optional>
#include <string>

namespace starloom {

struct RenderRequest {
    std::string in;
    std::string out;
    int width = 815;
    int height = 650;
    std::int32_t zoom = 1;
    std::optional<std::pair<std::int32_t, std::int32_t>> view; // default: the extent's centre
    ChartOptions options;
    double scale = 1.0; // device pixels per chart pixel
    ChartStyle style = ChartStyle::Screen;
    std::optional<std::string> startsFile; // a saved list of player starts
};

const ModeRow& renderMode();

// The request of the parsed arguments; ConversionError naming the option that
// is wrong. The output's format is the caller's to check.
RenderRequest renderRequestOf(const ParsedArguments& parsed);

} // namespace starloom
