// What the editor holds for a map of 1,000,000 stars: the resident memory
// that opening it and painting the chart and the minimap add, names off and
// shown (every name, and names that fit), beside the stars' own records. Not a timing: the run opens the map once and ends with
// the ratio line.
#include "app/Program.h"
#include "app/uMain.h"
#include "chart/uMiniMap.h"
#include "map/MapFile.h"
#include "platform/Dialogs.h"
#include "settings/SettingsStore.h"

#include "MillionStars.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QDir>

#include <malloc.h>

#include <cstdio>
#include <fstream>

using namespace starloom;

namespace {

// The resident set in bytes, as the kernel counts it.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

std::string writeBigMap(const QString& dir) {
    const std::vector<TStars> stars = millionStars();
    const std::string path = (dir + "/million.map").toStdString();
    writeMapFile(path, "million", stars);
    return path;
}

void BM_EditorMemory(benchmark::State& state) {
    // What the run before freed goes back to the system first.
    malloc_trim(0);
    const QString dir = QDir::tempPath() + "/starloom-bench-memory";
    QDir().mkpath(dir);
    const std::string path = writeBigMap(dir);
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    Program program({dialogs, store, dir + "/", {}});
    program.main->show();
    program.miniMap->show();
    // Argument: names off (0), every name (1), names that fit (2).
    program.main->actShowNames->setChecked(state.range(0) != 0);
    program.main->actNamesThatFit->setChecked(state.range(0) == 2);
    QApplication::processEvents();
    const double before = residentBytes();
    for (auto _ : state) {
        program.main->openMapFile(QString::fromStdString(path));
        program.main->repaint();
        program.miniMap->repaint();
        QApplication::processEvents();
    }
    const double added = residentBytes() - before;
    state.counters["bytes_per_star"] = added / kStars;
    state.counters["record_bytes"] = sizeof(TStars);
    // The reporter compares "times": the bytes stand in for them here.
    state.SetIterationTime(added / 1e9);
    std::remove(path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("editor/1000000", BM_EditorMemory)
        ->ArgName("names")
        ->DenseRange(0, 2)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("records/1000000", [](benchmark::State& state) {
        for (auto _ : state)
            state.SetIterationTime(static_cast<double>(sizeof(TStars)) * kStars / 1e9);
    })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        const std::string records = "records/1000000/iterations:1/manual_time";
        r.addRatio("editor_memory_1000000_stars", "editor/1000000/names:0/iterations:1/manual_time",
                   records);
        r.addRatio("editor_memory_1000000_stars_every_name",
                   "editor/1000000/names:1/iterations:1/manual_time", records);
        r.addRatio("editor_memory_1000000_stars_names_that_fit",
                   "editor/1000000/names:2/iterations:1/manual_time", records);
    });
}
