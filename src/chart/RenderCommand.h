// starloom --render IN OUT: the map chart as the editor draws it after
// opening IN, without the status bar, as PNG, PDF or SVG.
#pragma once

#include "chart/ChartLayout.h"
#include "chart/RenderArguments.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <string>

class QCommandLineParser;

namespace starloom {

// The request of --render's arguments; ConversionError naming the option that
// is wrong, or OUT when no format of that name can be written.
RenderRequest renderRequest(const ParsedArguments& parsed);
// The same from a Qt parser that has --render's rows as options.
void addRenderOptions(QCommandLineParser& parser);
RenderRequest renderRequest(const QCommandLineParser& parser);

QImage renderChart(StarMap& map, ChartOptions options, int width, int height,
                   double scale = 1.0);
// Reads, draws and writes the PNG atomically; throws the reader's or the
// writer's errors.
void runRender(const RenderRequest& request);
// The extensions --render writes, lower case, without the dot.
QStringList renderFormats();

} // namespace starloom
