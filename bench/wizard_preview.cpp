// The New wizard's preview of 10,000 stars in each shape: from the request
// to the picture drawn and handed to the window, against making the same
// map in the batch mode (--generate with the same seed and names file,
// written to a file). The run ends with one ratio per shape.
#include "generate/GalaxyPreview.h"
#include "generate/GenerateCommand.h"
#include "util/Random.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <random>
#include <string>

using namespace starloom;

namespace {

constexpr std::int32_t kStars = 10000;
constexpr std::uint64_t kSeed = 4711;

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("starloom-bench-preview-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

NamePool& names() {
    static NamePool pool = [] {
        NamePool p;
        for (int i = 0; i < 2000; ++i)
            p.addName("Name " + std::to_string(i), true);
        p.saveNames((folder() / "names.sl").string());
        return p;
    }();
    return pool;
}

// The wizard's default size, the shape's default settings.
GalaxyRequest request(GalaxyShape shape) {
    GalaxyRequest r;
    r.shape = shape;
    r.width = 3000;
    r.height = 3000;
    r.count = kStars;
    if (shape == GalaxyShape::Image)
        r.mask = {4, 4, {0, 128, 128, 0, 128, 255, 255, 128, 128, 255, 255, 128, 0, 128, 128, 0}};
    return r;
}

void preview(benchmark::State& state, GalaxyShape shape) {
    QWidget window;
    GalaxyPreview box(220, &window);
    for (auto _ : state) {
        PreviewJob job;
        job.request = request(shape);
        job.pool = names();
        job.seed = kSeed;
        job.side = 220;
        box.request(std::move(job));
        box.waitForPicture();
        benchmark::DoNotOptimize(box.picture()->image.constBits());
        if (box.picture()->stars.size() != kStars)
            state.SkipWithError(box.picture()->refusal.toStdString().c_str());
    }
}

void batch(benchmark::State& state, GalaxyShape shape) {
    GenerateOptions options;
    options.out = (folder() / (std::string(shapeName(shape)) + ".map")).string();
    options.request = request(shape);
    options.namesFile = (folder() / "names.sl").string();
    names();
    for (auto _ : state) {
        const ScopedSeed seed(kSeed);
        runGenerate(options);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int s = 0; s < kGalaxyShapes; ++s) {
        const auto shape = static_cast<GalaxyShape>(s);
        const std::string name = shapeName(shape);
        benchmark::RegisterBenchmark(("preview/" + name).c_str(), preview, shape)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("batch/" + name).c_str(), batch, shape)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        for (int s = 0; s < kGalaxyShapes; ++s) {
            const std::string name = shapeName(static_cast<GalaxyShape>(s));
            r.addRatio("preview_10000_" + name, "preview/" + name, "batch/" + name);
        }
    });
    std::filesystem::remove_all(folder());
    return status;
}
