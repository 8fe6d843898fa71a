// A console reporter that keeps the fastest time of every run, so that a
// benchmark program can end with ratios measured in the same run, one line
// per path: "name: N.NNx reference".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Called after the last run, before the ratio lines.
    std::function<void(const RatioReporter&)> onFinish;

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
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (onFinish)
            onFinish(*this);
        for (const Line& line : lines_)
            if (const double r = ratio(line.reference, line.path))
                std::printf("%s: %.2fx reference\n", line.name.c_str(), r);
    }

    // A last line: how many times the reference's time the path took.
    void addRatio(std::string name, std::string path, std::string reference) {
        lines_.push_back({std::move(name), std::move(path), std::move(reference)});
    }

    // How many times faster `fast` ran than `slow`; 0 when one is missing.
    double ratio(const std::string& fast, const std::string& slow) const {
        const auto f = times_.find(fast);
        const auto s = times_.find(slow);
        if (f == times_.end() || s == times_.end() || f->second <= 0)
            return 0;
        return s->second / f->second;
    }
    // The best time of a run in its own unit; 0 when missing.
    double time(const std::string& run) const {
        const auto t = times_.find(run);
        return t == times_.end() ? 0 : t->second;
    }

protected:
    std::map<std::string, double> times_;

private:
    struct Line {
        std::string name, path, reference;
    };
    std::vector<Line> lines_;
};

// Runs the registered benchmarks with the reporter; `setUp` adds its lines.
template <class Reporter>
int runBenchmarks(int argc, char** argv, std::function<void(Reporter&)> setUp = {}) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    if (setUp)
        setUp(reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
