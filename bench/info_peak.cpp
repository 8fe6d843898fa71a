// The peak memory of "starloom --info" on a map of 1,000,000 stars, binary
// and text, beside its floor, the program's own baseline (the peak of
// "starloom --version": its libraries, nothing read), and beside the file's
// size: the program is started as a user starts it and its peak resident
// set taken from the kernel when it ends. Not a timing: each run starts the
// program once and the run ends with the ratio lines.
#include "map/MapFile.h"

#include "MillionStars.h"
#include "ProgramPeak.h"
#include "RatioReporter.h"

#include <cstdio>
#include <filesystem>

using namespace starloom;

namespace {

// Written by a child process: the kernel counts the peak of the process
// that starts the program into the program's own, so this one stays small.
std::string writeBigMap(const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return path;
    }
    const std::vector<TStars> stars = millionStars();
    writeMapFile(path, "million", stars);
    _exit(0);
}

// Bytes stand in for times: the reporter compares what each run "took".
void BM_InfoPeak(benchmark::State& state, const std::string& name) {
    const std::string path = writeBigMap(name);
    double peak = 0;
    for (auto _ : state)
        peak = programPeak({STARLOOM_PROGRAM, "--info", path});
    if (peak == 0)
        state.SkipWithError("starloom --info failed");
    state.counters["peak_MB"] = peak / 1e6;
    state.SetIterationTime(peak / 1e9);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::remove(path.c_str());
}

void BM_BaselinePeak(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state)
        peak = programPeak({STARLOOM_PROGRAM, "--version"});
    if (peak == 0)
        state.SkipWithError("starloom --version failed");
    state.counters["peak_MB"] = peak / 1e6;
    state.SetIterationTime(peak / 1e9);
}

void BM_FileSize(benchmark::State& state, const std::string& name) {
    const std::string path = writeBigMap(name);
    const auto size = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state)
        state.SetIterationTime(size / 1e9);
    std::remove(path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    for (const char* name : {"starloom-info.map", "starloom-info.txt"}) {
        benchmark::RegisterBenchmark((std::string("info/") + name).c_str(), BM_InfoPeak, name)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("file/") + name).c_str(), BM_FileSize, name)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("baseline/version", BM_BaselinePeak)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        const std::string run = "/iterations:1/manual_time";
        // Goal <= 1.2x: a streaming summary holds little beyond the program.
        for (const char* kind : {"binary", "text"}) {
            const std::string name =
                std::string("starloom-info.") + (kind == std::string("binary") ? "map" : "txt");
            r.addRatio(std::string("info_peak_1000000_") + kind + "_vs_baseline",
                       "info/" + name + run, "baseline/version" + run);
            // Beside the file: how little of it is held at once.
            r.addRatio(std::string("info_peak_1000000_") + kind + "_vs_file", "info/" + name + run,
                       "file/" + name + run);
        }
    });
}
