/*
 * Takes --render from the command line to a written picture. A Qt parser's options are first
 * turned into ParsedArguments, so both ways in share the same checks, the output's extension among
 * them. runRender() then reads the map, sets zoom and view, lays the chart out and hands it to the
 * writer for the format. renderChart() stands apart from that path: it draws a map already in
 * memory into an image and touches no file.
 */
#include "chart/RenderCommand.h"

#include "chart/DeviceScale.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "export/ImageExport.h"
#include "map/MapFile.h"
#include "platform/Progress.h"
#include "platform/TextCodec.h"
#include "tools/Starts.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

namespace starloom {

void addRenderOptions(QCommandLineParser& parser) {
    const ModeRow& mode = renderMode();
    // The mode is itself an option that takes IN as its value, so OUT reaches the parser as a
    // positional argument.
    parser.addOption(QCommandLineOption(QString::fromStdString(mode.name),
                                        QString::fromStdString(mode.help),
                                        QString::fromStdString(mode.arguments.front())));
    // An empty value name makes a Qt option a switch that takes no value.
    for (const OptionRow& row : mode.options)
        parser.addOption(QCommandLineOption(QString::fromStdString(row.name),
                                            QString::fromStdString(row.help),
                                            QString::fromStdString(row.valueName)));
}

RenderRequest renderRequest(const QCommandLineParser& parser) {
    const ModeRow& mode = renderMode();
    ParsedArguments parsed;
    // IN must be pushed before the positional arguments, because renderRequestOf() tells IN and
    // OUT apart by position. A surplus argument is caught there by the count.
    if (parser.isSet(QString::fromStdString(mode.name)))
        parsed.arguments.push_back(toPath(parser.value(QString::fromStdString(mode.name))));
    for (const QString& argument : parser.positionalArguments())
        parsed.arguments.push_back(toPath(argument));
    for (const OptionRow& row : mode.options) {
        const QString name = QString::fromStdString(row.name);
        // Only options that were given get an entry, which is how a switch with an empty value
        // still counts as set. The entry points to its row in the static table.
        if (parser.isSet(name))
            parsed.options.push_back({&row, row.takesValue() ? parser.value(name).toStdString()
                                                             : std::string()});
    }
    return renderRequest(parsed);
}

RenderRequest renderRequest(const ParsedArguments& parsed) {
    RenderRequest request = renderRequestOf(parsed);
    // suffix() takes what follows the last dot, so "map.v2.PNG" gives "png". A name without an
    // extension gives an empty suffix, which is in no list and is refused.
    const QString suffix = QFileInfo(fromPath(request.out)).suffix().toLower();
    if (!renderFormats().contains(suffix))
        throw ConversionError(
            request.out +
            ": a picture of this kind cannot be written; the name "
            "must end in " +
            renderFormats().join(QStringLiteral(", .")).prepend('.').toStdString());
    return request;
}

QImage renderChart(StarMap& map, ChartOptions options, int width, int height, double scale) {
    ChartLayout layout;
    const ChartTools off;
    buildChartLayout(layout, map, options, Viewport::of(map, width, height), off, true, {},
                     chartLabelMetrics());
    QImage image;
    MapPainter painter;
    // The ratio has to be set before paint(), which draws with it.
    painter.setDevicePixelRatio(scale);
    painter.paint(image, layout);
    return image;
}

QStringList renderFormats() {
    // PNG, PDF and SVG are always there; the rest as Qt's image writers offer.
    QStringList formats{QStringLiteral("png"), QStringLiteral("pdf"), QStringLiteral("svg")};
    // Which of these can be written depends on the image plugins Qt finds at run time.
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const char* raster : {"jpg", "jpeg", "bmp"})
        if (writable.contains(raster))
            formats << QString::fromLatin1(raster);
    return formats;
}

namespace {
// Declared ahead because runRender() calls it before its definition below.
void renderToFile(const RenderRequest& request);

// The step of an export as the terminal's line says it.
std::string exportStepText(const ExportState& state) {
    std::string text = state.phase == ExportPhase::Drawing    ? "drawing the chart"
                       : state.phase == ExportPhase::Encoding ? "encoding the picture"
                                                              : "writing the document";
    // A negative done switches the text to the megabytes written so far.
    if (state.done < 0)
        text += ", " + std::to_string(state.written / (1024 * 1024)) + " MB";
    return text;
}
} // namespace

void runRender(const RenderRequest& request) {
    namingMemory("render \"" + request.in + "\" to \"" + request.out + "\"",
                 [&] { renderToFile(request); });
}

namespace {

void renderToFile(const RenderRequest& request) {
    MapContent content = readMapFile(request.in);
    StarMap map;
    map.replaceContent(std::move(content.stars), std::move(content.header));
    map.resetMapState();
    // Zoom and view are set after the reset, so that the request has the last word, and before the
    // layout, which is made from them. Without --view the position the reset left stays.
    map.zoom = request.zoom;
    if (request.view) {
        map.viewX = request.view->first;
        map.viewY = request.view->second;
    }
    ChartLayout layout =
        chartLayoutOfOwn(map, request.options, request.width, request.height, request.style);
    if (request.startsFile) {
        std::vector<std::int32_t> homes;
        try {
            // The star count goes along so the list can be read against this map. A FormatError is
            // thrown again with the list's path in front, as IN is a file that could be meant too;
            // other errors pass unchanged.
            homes = readStartsCsv(readWholeFile(*request.startsFile), map.starCount());
        } catch (const FormatError& e) {
            throw FormatError(*request.startsFile + ": " + e.what());
        }
        // Uses the same map state and size as the layout above, so the starts line up with the
        // drawn stars.
        layout.starts =
            layOutStarts(map.stars, homes, Viewport::of(map, request.width, request.height));
    }
    // A picture of 16384 px a side takes seconds to draw and encode.
    TerminalProgress terminal("writing " + request.out);
    // Holds a reference to terminal, so it must not outlive this function's run.
    const ExportProgress progress = [&terminal](const ExportState& state) {
        return terminal(state.done, exportStepText(state));
    };
    const QString suffix = QFileInfo(fromPath(request.out)).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") &&
        suffix != QLatin1String("bmp")) {
        writeChartImage(request.out, layout, request.scale, progress); // PNG, PDF, SVG
        return;
    }
    // The remaining formats are encoded in memory first, so a failed encoding leaves a file
    // already at OUT untouched.
    QByteArray bytes;
    try {
        bytes = rasterChartImage(layout, suffix.toLatin1().constData(), request.scale, progress);
    } catch (const IoError&) {
        throw IoError(request.out + ": the picture could not be encoded");
    }
    writeFileAtomically(request.out, bytes.toStdString());
}

} // namespace

} // namespace starloom
