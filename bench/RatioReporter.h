// A console reporter that keeps the fastest time of every run, so that a
// benchmark program can end with ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The fastest repetition is the least disturbed by other work.
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto [at, fresh] = times_.emplace(run.run_name.str(), run.GetAdjustedRealTime());
            if (!fresh)
                at->second = std::min(at->second, run.GetAdjustedRealTime());
        }
    }

protected:
    // How many times faster `fast` ran than `slow`; 0 when one is missing.
    double ratio(const std::string& fast, const std::string& slow) const {
        const auto f = times_.find(fast);
        const auto s = times_.find(slow);
        if (f == times_.end() || s == times_.end() || f->second <= 0)
            return 0;
        return s->second / f->second;
    }
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with the reporter.
template <class Reporter> int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
