// The names dialog's "get all" of 1,000,000 new names from a text file into a
// pool of 100,000: the pool's one-pass merge alone and the whole click (merge,
// tick list, rescan), and a names file of them all as --names reads it, beside
// a plain stable sort of the same names in the same run, the least that any
// sorted add must do. A smaller case shows the merge
// beside adding the names one by one, as the dialog once did.
#include "app/Program.h"
#include "names/NamePool.h"
#include "names/uNames.h"
#include "platform/Dialogs.h"
#include "settings/SettingsStore.h"
#include "util/Files.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

using namespace starloom;

namespace {

constexpr int kPool = 100000;
constexpr int kNew = 1000000;
constexpr int kSmall = 20000;

// Distinct names in random order, none of them in the pool.
std::vector<std::string> randomNames(int count, const char* prefix, std::uint32_t seed) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    std::shuffle(names.begin(), names.end(), std::mt19937(seed));
    return names;
}

const NamePool& basePool() {
    static const NamePool pool = [] {
        NamePool p;
        p.addNames(randomNames(kPool, "Old ", 1), true);
        return p;
    }();
    return pool;
}

const std::vector<std::string>& newNames(int count) {
    static std::map<int, std::vector<std::string>> lists;
    auto& list = lists[count];
    if (list.empty())
        list = randomNames(count, "New ", 2);
    return list;
}

void BM_SortReference(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = newNames(kNew);
        state.ResumeTiming();
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return compareNamesIgnoringCase(a, b) < 0;
        });
        benchmark::DoNotOptimize(names.data());
    }
}

// range 0: the batch merge, 1: one name after the other.
void BM_AddToPool(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool oneByOne = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        NamePool pool = basePool();
        state.ResumeTiming();
        if (oneByOne)
            for (const std::string& name : newNames(count))
                pool.addName(name, true);
        else
            pool.addNames(newNames(count), true);
        benchmark::DoNotOptimize(pool.entries().data());
    }
}

// A names file as --names reads it: the pool and the new names, shuffled.
void BM_LoadNamesFile(benchmark::State& state) {
    std::vector<std::string> names = randomNames(kPool, "Old ", 1);
    const auto& more = newNames(kNew);
    names.insert(names.end(), more.begin(), more.end());
    std::shuffle(names.begin(), names.end(), std::mt19937(3));
    std::string bytes;
    for (const std::string& name : names)
        bytes += poolName(name) + '\1';
    for (auto _ : state) {
        NamePool pool;
        pool.loadNamesBytes(bytes, "names.sl");
        benchmark::DoNotOptimize(pool.entries().data());
    }
}

void BM_GetAllClick(benchmark::State& state) {
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    const QString dir = QDir::tempPath() + "/starloom-bench-names/";
    QDir().mkpath(dir);
    Program program({dialogs, store, dir, {}});
    std::string text;
    for (const std::string& name : newNames(kNew))
        text += name + "\r\n";
    const std::string file = dir.toStdString() + "new.txt";
    writeFileAtomically(file, text);
    TNames& names = *program.names;
    names.inTxtPath->setText(QString::fromStdString(file));
    for (auto _ : state) {
        state.PauseTiming();
        program.namePool = basePool();
        names.fillNames();
        names.upd(2);
        state.ResumeTiming();
        names.bbTxtGetAllClick();
    }
    state.counters["pool"] = program.namePool.count();
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        NamePool batched = basePool();
        NamePool single = basePool();
        batched.addNames(newNames(kSmall), true);
        for (const std::string& name : newNames(kSmall))
            single.addName(name, true);
        if (batched.entries() != single.entries()) {
            std::printf("the batch merge and the one-by-one adds disagree\n");
            return 1;
        }
    }
    benchmark::RegisterBenchmark("sort_reference", BM_SortReference)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("add/merge", BM_AddToPool)
        ->Args({kNew, 0})
        ->Args({kSmall, 0})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("add/one_by_one", BM_AddToPool)
        ->Args({kSmall, 1})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("load_names_file", BM_LoadNamesFile)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("get_all_click", BM_GetAllClick)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.onFinish = [](const RatioReporter& times) {
            if (const double f = times.ratio("add/merge/20000/0/iterations:3",
                                             "add/one_by_one/20000/1/iterations:3"))
                std::printf("20,000 names into 100,000: the merge %.0fx faster than one by one\n", f);
        };
        r.addRatio("merge_1000000_names", "add/merge/1000000/0/iterations:3",
                   "sort_reference/iterations:3");
        r.addRatio("names_file_of_1100000", "load_names_file/iterations:3",
                   "sort_reference/iterations:3");
        r.addRatio("get_all_1000000_names", "get_all_click/iterations:3",
                   "sort_reference/iterations:3");
    });
}
