// The peak memory of "starloom --generate" refusing a galaxy that cannot be
// made, beside the program refusing a count of -1 (its baseline, on the same
// way out) plus the memory the refused request's stars would take: the
// refusal must come before any table is made. Not a timing: each run starts
// the program once.
#include "map/StarMap.h"

#include "ProgramPeak.h"
#include "RatioReporter.h"

#include <algorithm>
#include <filesystem>

using namespace starloom;

namespace {

struct Request {
    const char* name;
    std::vector<std::string> shape; // the options beside --stars
    std::int64_t stars;
};

const Request kRequests[] = {
    // The ellipse holds about 1,700 whole-ly positions.
    {"ellipse_239x9_1848", {"--shape", "ellipse", "--size", "239x9"}, 1848},
    // A hexagonal packing of stars 12 ly apart holds 7.2 million.
    {"rectangle_30000_apart_12_10000000",
     {"--shape", "rectangle", "--size", "30000x30000", "--min-distance", "12"},
     10000000},
};

// The least peak of a few runs: the resident set of one start varies by a
// few hundred kilobytes.
double leastPeak(const std::vector<std::string>& args, int status) {
    double least = 0;
    for (int run = 0; run < 5; ++run) {
        const double peak = programPeak(args, status);
        if (peak == 0)
            return 0;
        least = run == 0 ? peak : std::min(least, peak);
    }
    return least;
}

std::vector<std::string> command(const Request& r, std::int64_t stars) {
    const std::string out = (std::filesystem::temp_directory_path() / "starloom-refusal.txt").string();
    std::vector<std::string> args{STARLOOM_PROGRAM, "--generate", out};
    args.insert(args.end(), r.shape.begin(), r.shape.end());
    args.push_back("--stars");
    args.push_back(std::to_string(stars));
    return args;
}

// Bytes stand in for times: the reporter compares what each run "took".
void BM_Refused(benchmark::State& state, const Request& r) {
    double peak = 0;
    for (auto _ : state)
        peak = leastPeak(command(r, r.stars), 1);
    if (peak == 0)
        state.SkipWithError("the request was not refused");
    state.counters["peak_MB"] = peak / 1e6;
    state.SetIterationTime(peak / 1e9);
}

// The program refusing the count as it reads it, and the request's stars.
void BM_Baseline(benchmark::State& state, const Request& r) {
    double peak = 0;
    for (auto _ : state)
        peak = leastPeak(command(r, -1), 1);
    if (peak == 0)
        state.SkipWithError("a count of -1 was not refused");
    const double stars = static_cast<double>(r.stars) * sizeof(TStars);
    state.counters["baseline_MB"] = peak / 1e6;
    state.counters["stars_MB"] = stars / 1e6;
    state.SetIterationTime((peak + stars) / 1e9);
}

} // namespace

int main(int argc, char** argv) {
    for (const Request& r : kRequests) {
        benchmark::RegisterBenchmark((std::string("refused/") + r.name).c_str(), BM_Refused, r)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("baseline/") + r.name).c_str(), BM_Baseline, r)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& rep) {
        const std::string run = "/iterations:1/manual_time";
        for (const Request& r : kRequests)
            rep.addRatio(std::string("generate_refused_peak_") + r.name,
                         std::string("refused/") + r.name + run,
                         std::string("baseline/") + r.name + run);
    });
}
