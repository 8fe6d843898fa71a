// A console reporter that also keeps the fastest repetition of each run, so a
// benchmark program can end with ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

class BestTimes : public benchmark::ConsoleReporter {
public:
    // Called after the last run with the best real time per run name.
    std::function<void(const BestTimes&)> onFinish;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double t = run.GetAdjustedRealTime();
            auto [at, fresh] = best_.emplace(run.run_name.str(), t);
            if (!fresh)
                at->second = std::min(at->second, t);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (onFinish)
            onFinish(*this);
    }
    // slow / fast, or 0 when either is missing.
    double ratio(const std::string& slow, const std::string& fast) const {
        const auto s = best_.find(slow);
        const auto f = best_.find(fast);
        return s == best_.end() || f == best_.end() || f->second <= 0 ? 0 : s->second / f->second;
    }

private:
    std::map<std::string, double> best_;
};
