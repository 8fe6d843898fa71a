// --render of a 1,000,000-star map to a PNG of 4096 x 4096 px, as a user
// runs it, beside its floor: reading the same map and writing the same
// picture as an indexed PNG at zlib level 1. The old way, the RGB pixels
// at the default level, for comparison; and a picture of more colours by our
// own writer against Qt's.
#include "chart/MapPainter.h"
#include "chart/RenderCommand.h"
#include "export/ImageExport.h"
#include "map/MapFile.h"

#include "MillionStars.h"
#include "RatioReporter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace starloom;

namespace {

constexpr int kSide = 4096;

const std::string& mapPath() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "starloom-render-bench.map").string();
        writeMapFile(p, "million", millionStars());
        return p;
    }();
    return path;
}

std::string outPath() {
    return (std::filesystem::temp_directory_path() / "starloom-render-bench.png").string();
}

// The picture --render draws, painted once.
const QImage& picture() {
    static const QImage image = [] {
        MapContent content = readMapFile(mapPath());
        StarMap map;
        map.replaceContent(std::move(content.stars), std::move(content.header));
        map.resetMapState();
        return renderChart(map, ChartOptions{}, kSide, kSide, 1.0);
    }();
    return image;
}

QByteArray written(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

void BM_Render(benchmark::State& state) {
    RenderRequest request;
    request.in = mapPath();
    request.out = outPath();
    request.width = kSide;
    request.height = kSide;
    for (auto _ : state)
        runRender(request);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(request.out)) / 1e6;
    std::filesystem::remove(request.out);
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

// The floor: the read and an indexed encode at level 1 (quality 80).
void BM_ReadAndIndexedEncode(benchmark::State& state) {
    const QImage indexed = indexedImage(picture());
    if (indexed.isNull())
        state.SkipWithError("the picture has more than 256 colours");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readMapFile(mapPath()).stars.data());
        benchmark::DoNotOptimize(written(indexed, 80).size());
    }
}
BENCHMARK(BM_ReadAndIndexedEncode)->Unit(benchmark::kMillisecond);

// The chart with more than 256 colours (a faint band over its top rows, as
// anti-aliased drawing makes), which a PNG keeps as plain pixels.
const QImage& rgbPicture() {
    static const QImage image = [] {
        QImage copy = picture().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < copy.width(); ++x)
                copy.setPixel(x, y, qRgb(x % 256, y * 4, (x / 256) * 16));
        return copy;
    }();
    return image;
}

// Our writer against Qt's at the level it was called with (quality 60).
void BM_RgbOurEncode(benchmark::State& state) {
    const QImage& image = rgbPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePng(image).size());
    state.counters["file_MB"] = static_cast<double>(encodePng(image).size()) / 1e6;
}
BENCHMARK(BM_RgbOurEncode)->Unit(benchmark::kMillisecond);

void BM_RgbQtEncode(benchmark::State& state) {
    const QImage& image = rgbPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(written(image, 60).size());
    state.counters["file_MB"] = static_cast<double>(written(image, 60).size()) / 1e6;
}
BENCHMARK(BM_RgbQtEncode)->Unit(benchmark::kMillisecond);

void BM_RgbDefaultEncode(benchmark::State& state) {
    const QImage& image = picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(written(image, -1).size());
}
BENCHMARK(BM_RgbDefaultEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int result = runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        // Goal <= 2.5x.
        r.addRatio("render_png_4096_1000000", "BM_Render", "BM_ReadAndIndexedEncode");
        r.addRatio("rgb_png_encode_4096", "BM_RgbDefaultEncode", "BM_ReadAndIndexedEncode");
        // Goal <= 1.2x: our row-by-row writer as fast as Qt's for plain pixels.
        r.addRatio("rgb_png_ours_vs_qt_4096", "BM_RgbOurEncode", "BM_RgbQtEncode");
    });
    std::filesystem::remove(mapPath());
    return result;
}
