// A labelled repaint of 100,000 stars, layout and paint as the editor runs
// them, at device pixel ratio 2 against the same repaint at ratio 1: four
// times the pixels should cost at most four times the time. Ratio 1.5, the
// common laptop setting, for its time.
#include "chart/ChartLayout.h"
#include "chart/ChartTools.h"
#include "chart/MapPainter.h"

#include "RatioReporter.h"

#include <QGuiApplication>

#include <cstdio>
#include <random>
#include <string>

using namespace starloom;

namespace {

// Stars all over a 30,000 ly map, each named as a binary map pads its names.
StarMap namedMap() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, 30000);
    StarMap map;
    for (int i = 0; i < 100000; ++i) {
        TStars s;
        s.x = static_cast<std::uint16_t>(position(random));
        s.y = static_cast<std::uint16_t>(position(random));
        s.starType = static_cast<std::uint16_t>(1 + i % 21);
        s.name = ("Star " + std::to_string(i)).append(40 - 5 - std::to_string(i).size(), ' ');
        map.stars.push_back(s);
    }
    map.resetMapState();
    return map;
}

void repaint(benchmark::State& state, double ratio) {
    StarMap map = namedMap();
    ChartOptions options;
    options.temperatures = true;
    options.names = true;
    options.ids = true;
    const ChartTools off;
    ChartLayout layout;
    MapPainter painter;
    painter.setDevicePixelRatio(ratio);
    if (!painter.glyphCacheUsable())
        state.SkipWithError("the chart font cannot be composed at this ratio");
    QImage image;
    for (auto _ : state) {
        buildChartLayout(layout, map, options, Viewport::of(map, 815, 650), off, true);
        painter.paint(image, layout);
        benchmark::DoNotOptimize(image.constBits());
    }
}

class ChartRatioReporter : public RatioReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* r : {"1", "1.5", "2"})
            if (const auto at = times_.find(std::string("repaint/ratio") + r); at != times_.end())
                std::printf("labelled repaint of 100,000 stars at ratio %s: %.1f ms\n", r,
                            at->second);
        std::printf("labelled repaint at ratio 2: %.2fx reference\n",
                    ratio("repaint/ratio1", "repaint/ratio2"));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("repaint/ratio1", repaint, 1.0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/ratio1.5", repaint, 1.5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/ratio2", repaint, 2.0)->Unit(benchmark::kMillisecond);
    return runBenchmarks<ChartRatioReporter>(argc, argv);
}
