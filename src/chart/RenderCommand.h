// starloom --render IN OUT: the map chart as the editor draws it after
// opening IN, without the status bar, as PNG, PDF or SVG.
#pragma once

#include "chart/ChartLayout.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <string>

class QCommandLineParser;

namespace starloom {

struct RenderRequest {
    std::string in;
    std::string out;
    int width = 815;
    int height = 650;
    std::int32_t zoom = 1;
    double scale = 1.0; // device pixels per chart pixel
    std::optional<std::pair<std::int32_t, std::int32_t>> view; // default: the extent's centre
    ChartOptions options;
};

void addRenderOptions(QCommandLineParser& parser);
// The request from the parsed command line; ConversionError naming the option
// that is wrong.
RenderRequest renderRequest(const QCommandLineParser& parser);

QImage renderChart(StarMap& map, ChartOptions options, int width, int height,
                   double scale = 1.0);
// Reads, draws and writes the PNG atomically; throws the reader's or the
// writer's errors.
void runRender(const RenderRequest& request);
// The extensions --render writes, lower case, without the dot.
QStringList renderFormats();

} // namespace starloom
