#include "chart/RenderCommand.h"

#include "chart/DeviceScale.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"
#include "export/ImageExport.h"
#include "map/MapFile.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"
#include "util/Numbers.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

#include <tuple>

namespace starloom {

namespace {

// A chart bigger than this is a typing error, not a picture.
constexpr int kMaxSide = 16384;

const QCommandLineOption renderOption(QStringLiteral("render"),
                                      QStringLiteral("Draw the map chart of IN into FILE, "
                                                     "in the format its extension names: .png, "
                                                     ".jpg, .bmp, .pdf or .svg."),
                                      QStringLiteral("IN"));
const QCommandLineOption sizeOption(QStringLiteral("size"),
                                    QStringLiteral("--render: chart size (default 815x650)."),
                                    QStringLiteral("WxH"));
const QCommandLineOption zoomOption(QStringLiteral("zoom"),
                                    QStringLiteral("--render: zoom 1..1000 (default 1)."),
                                    QStringLiteral("Z"));
const QCommandLineOption viewOption(QStringLiteral("view"),
                                    QStringLiteral("--render: the ly point at the centre "
                                                   "(default: the map's centre)."),
                                    QStringLiteral("X,Y"));
const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                     QStringLiteral("--render: F times the size, drawn as a "
                                                    "screen of that pixel ratio shows it, "
                                                    "1 to 4 (default 1)."),
                                     QStringLiteral("F"));
const QCommandLineOption namesOption(QStringLiteral("names"),
                                     QStringLiteral("--render: star names."));
const QCommandLineOption idsOption(QStringLiteral("ids"), QStringLiteral("--render: star IDs."));
const QCommandLineOption temperaturesOption(QStringLiteral("temperatures"),
                                            QStringLiteral("--render: stars coloured by type."));
const QCommandLineOption noGridOption(QStringLiteral("no-grid"),
                                      QStringLiteral("--render: no grid."));
const QCommandLineOption gridOption(QStringLiteral("grid"),
                                    QStringLiteral("--render: grid spacing: auto, 10000, 5000, "
                                                   "2500, 1000, 500, 250 or 100 (default auto)."),
                                    QStringLiteral("SIZE"));
const QCommandLineOption snapOption(QStringLiteral("snap"),
                                    QStringLiteral("--render: grid origin: origin or center "
                                                   "(default origin)."),
                                    QStringLiteral("ORIGIN"));

[[noreturn]] void wrong(const QString& option, const QString& value, const QString& expected) {
    throw notA("--" + option.toStdString(), value.toStdString(), expected.toStdString());
}

std::int32_t number(const QString& option, const QString& text, std::int64_t low, std::int64_t high,
                    const QString& expected) {
    const auto value = parseDecimal(text.toStdString(), low, high);
    if (!value)
        wrong(option, text, expected);
    return static_cast<std::int32_t>(*value);
}

// Two numbers joined by `separator`; the message quotes the whole argument.
std::pair<std::int32_t, std::int32_t> pair(const QString& option, const QString& text,
                                           const char* separator, std::int64_t low,
                                           std::int64_t high, const QString& expected) {
    const auto values = parseIntegerTuple(text.toStdString(), separator, low, high);
    if (!values)
        wrong(option, text, expected);
    return {static_cast<std::int32_t>((*values)[0]), static_cast<std::int32_t>((*values)[1])};
}

} // namespace

void addRenderOptions(QCommandLineParser& parser) {
    parser.addOptions({renderOption, sizeOption, zoomOption, scaleOption, viewOption, namesOption,
                       idsOption,
                       temperaturesOption, noGridOption, gridOption, snapOption});
}

RenderRequest renderRequest(const QCommandLineParser& parser) {
    RenderRequest request;
    const QStringList rest = parser.positionalArguments();
    if (rest.size() != 1)
        throw ConversionError("--render needs IN and OUT.png");
    request.in = toPath(parser.value(renderOption));
    request.out = toPath(rest.first());
    const QString suffix = QFileInfo(rest.first()).suffix().toLower();
    if (!renderFormats().contains(suffix))
        throw ConversionError(
            request.out +
            ": a picture of this kind cannot be written; the name "
            "must end in " +
            renderFormats().join(QStringLiteral(", .")).prepend('.').toStdString());

    if (parser.isSet(sizeOption))
        std::tie(request.width, request.height) =
            pair(QStringLiteral("size"), parser.value(sizeOption), "x", 1, kMaxSide,
                 QStringLiteral("WxH with sides of 1 to %1 px").arg(kMaxSide));
    if (parser.isSet(zoomOption))
        request.zoom = number(QStringLiteral("zoom"), parser.value(zoomOption), kMinZoom, kMaxZoom,
                              QStringLiteral("a zoom of 1 to 1000"));
    if (parser.isSet(scaleOption)) {
        const QString text = parser.value(scaleOption);
        bool ok = false;
        const double scale = text.trimmed().toDouble(&ok);
        if (!ok || !(scale >= 1.0 && scale <= 4.0))
            wrong(QStringLiteral("scale"), text, QStringLiteral("a scale of 1 to 4"));
        const DeviceScale device{scale};
        if (device.side(request.width) > kMaxSide || device.side(request.height) > kMaxSide)
            throw ConversionError(QStringLiteral("--scale %1: the picture would be more than %2 px "
                                                 "across")
                                      .arg(text)
                                      .arg(kMaxSide)
                                      .toStdString());
        request.scale = scale;
    }
    if (parser.isSet(viewOption)) {
        constexpr std::int64_t limit = 1'000'000'000;
        request.view = pair(QStringLiteral("view"), parser.value(viewOption), ",", -limit, limit,
                            QStringLiteral("X,Y in ly"));
    }

    ChartOptions& options = request.options;
    options.names = parser.isSet(namesOption);
    options.ids = parser.isSet(idsOption);
    options.temperatures = parser.isSet(temperaturesOption);
    options.showGrid = !parser.isSet(noGridOption);
    if (parser.isSet(gridOption)) {
        const QString text = parser.value(gridOption);
        const QString expected = QStringLiteral("auto, 10000, 5000, 2500, 1000, 500, 250 or 100");
        if (text == QLatin1String("auto")) {
            options.gridSize = kAutoGrid;
        } else {
            options.gridSize = number(QStringLiteral("grid"), text, 1, 10000, expected);
            if (!QList<int>{10000, 5000, 2500, 1000, 500, 250, 100}.contains(options.gridSize))
                wrong(QStringLiteral("grid"), text, expected);
        }
    }
    if (parser.isSet(snapOption)) {
        const QString text = parser.value(snapOption);
        if (text == QLatin1String("origin"))
            options.gridOrigin = GridOrigin::Origin;
        else if (text == QLatin1String("center"))
            options.gridOrigin = GridOrigin::ScreenCenter;
        else
            wrong(QStringLiteral("snap"), text, QStringLiteral("origin or center"));
    }
    return request;
}

QImage renderChart(StarMap& map, ChartOptions options, int width, int height, double scale) {
    ChartLayout layout;
    const ChartTools off;
    buildChartLayout(layout, map, options, Viewport::of(map, width, height), off, true);
    QImage image;
    MapPainter painter;
    painter.setDevicePixelRatio(scale);
    painter.paint(image, layout);
    return image;
}

QStringList renderFormats() {
    // PNG, PDF and SVG are always there; the rest as Qt's image writers offer.
    QStringList formats{QStringLiteral("png"), QStringLiteral("pdf"), QStringLiteral("svg")};
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const char* raster : {"jpg", "jpeg", "bmp"})
        if (writable.contains(raster))
            formats << QString::fromLatin1(raster);
    return formats;
}

namespace {
void renderToFile(const RenderRequest& request);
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
    map.zoom = request.zoom;
    if (request.view) {
        map.viewX = request.view->first;
        map.viewY = request.view->second;
    }
    const ChartLayout layout =
        chartLayoutOf(map, request.options, request.width, request.height, false);
    const QString suffix = QFileInfo(fromPath(request.out)).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") &&
        suffix != QLatin1String("bmp")) {
        writeChartImage(request.out, layout, request.scale); // PNG, PDF, SVG
        return;
    }
    QImage image;
    MapPainter painter;
    painter.setDevicePixelRatio(request.scale);
    painter.paint(image, layout);
    if (image.isNull())
        throw std::bad_alloc(); // QImage gives a null image when memory runs short
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, suffix.toLatin1().constData()))
        throw IoError(request.out + ": the picture could not be encoded");
    writeFileAtomically(request.out, bytes.toStdString());
}

} // namespace

} // namespace starloom
