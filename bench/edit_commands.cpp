// The edit commands, their undo and their redo on a 100,000-star map, and
// the list of stars refilled while shown, beside a plain copy of the star
// vector in the same run: each should stay within a small factor of it.
#include "document/EditCommands.h"
#include "app/Program.h"
#include "names/NamePool.h"
#include "names/NameText.h"
#include "planets/uListOfStars.h"
#include "platform/Dialogs.h"
#include "settings/SettingsStore.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;

StarMap& baseMap() {
    static StarMap map = [] {
        StarMap m;
        std::mt19937 rng(7);
        m.stars.resize(kStars);
        for (int i = 0; i < kStars; ++i) {
            TStars& s = m.stars[static_cast<std::size_t>(i)];
            s.x = static_cast<std::uint16_t>(rng() % 30000);
            s.y = static_cast<std::uint16_t>(rng() % 30000);
            s.starType = static_cast<std::uint16_t>(rng() % 21 + 1);
            // As read from a binary map: padded to 40 bytes.
            s.name = completeName("Planet " + std::to_string(i + 1));
        }
        m.getGalaxyStats();
        return m;
    }();
    return map;
}

NamePool& pool() {
    static NamePool p = [] {
        NamePool n;
        for (int i = 0; i < 2000; ++i)
            n.addName("Name " + std::to_string(i), true);
        return n;
    }();
    return p;
}

// Half of the stars selected, as after a band over half of the map.
StarMap withHalfSelected() {
    StarMap m = baseMap();
    std::vector<std::int32_t> selection;
    for (std::int32_t i = 0; i < kStars; i += 2)
        selection.push_back(i);
    m.setSelection(std::move(selection));
    return m;
}

using Command = std::function<std::unique_ptr<MapEdit>(StarMap&)>;

const std::vector<std::pair<const char*, Command>>& commands() {
    static const std::vector<std::pair<const char*, Command>> list{
        {"mirror_both", [](StarMap& m) { return mirrorStars(m, MirrorAxis::Both); }},
        {"reroll_temps", [](StarMap& m) { return rerollTemps(m); }},
        {"reroll_names", [](StarMap& m) { return rerollNames(m, pool()); }},
        {"delete_selection_50000", [](StarMap& m) { return deleteSelection(m); }},
        {"del_first_star", [](StarMap& m) { return deletePlanet(m, 0); }},
        {"update_star", [](StarMap& m) { return updateStar(m, 5, {"Nova", "10", "20", "3"}); }},
    };
    return list;
}

StarMap startOf(const char* name) {
    return std::string(name).starts_with("delete") ? withHalfSelected() : baseMap();
}

void BM_CopyStars(benchmark::State& state) {
    const StarMap& base = baseMap();
    for (auto _ : state) {
        std::vector<TStars> copy = base.stars;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyStars)->Unit(benchmark::kMillisecond);

// step 0: the command, 1: its undo, 2: its redo.
void BM_Edit(benchmark::State& state, std::size_t command, int step) {
    const auto& [name, run] = commands()[command];
    for (auto _ : state) {
        state.PauseTiming();
        StarMap map = startOf(name);
        std::unique_ptr<MapEdit> edit;
        if (step > 0)
            edit = run(map);
        if (step > 1)
            edit->undo(map);
        state.ResumeTiming();
        if (step == 0)
            edit = run(map);
        else if (step == 1)
            edit->undo(map);
        else
            edit->redo(map);
        benchmark::DoNotOptimize(map.stars.data());
        state.PauseTiming();
        edit.reset();
        map = StarMap();
        state.ResumeTiming();
    }
}

// What a history of 100 steps on the map holds, the commands taken in turn.
void BM_History100Steps(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        StarMap map = baseMap();
        std::vector<std::unique_ptr<MapEdit>> history;
        bytes = 0;
        for (int i = 0; i < 100; ++i) {
            const auto& [name, run] = commands()[static_cast<std::size_t>(i) % commands().size()];
            // A band of a thousand stars each time, not half the map again.
            if (std::string(name).starts_with("delete")) {
                std::vector<std::int32_t> selection;
                for (std::int32_t k = 0; k < 1000; ++k)
                    selection.push_back(50 * k);
                map.setSelection(std::move(selection));
            }
            history.push_back(run(map));
            bytes += history.back()->heldBytes();
        }
    }
    state.counters["history_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_History100Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

// fillList with the window shown: the model reset alone (range 0), or with
// the view's relayout and repaint that follow it (range 1).
void BM_FillList(benchmark::State& state) {
    const bool andRepaint = state.range(0) == 1;
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    const QString dir = QDir::tempPath() + "/starloom-bench-program/";
    QDir().mkpath(dir);
    Program program({dialogs, store, dir, {}});
    program.map.replaceContent(baseMap().stars, "bench");
    TlistOfStars& list = *program.listOfStars;
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.fillList();
        if (andRepaint) {
            QApplication::processEvents();
            list.repaint();
        } else {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FillList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(100);

void registerEdits() {
    const char* steps[] = {"", "/undo", "/redo"};
    for (std::size_t c = 0; c < commands().size(); ++c)
        for (int step = 0; step < 3; ++step)
            benchmark::RegisterBenchmark(
                (std::string("BM_Edit/") + commands()[c].first + steps[step]).c_str(),
                [c, step](benchmark::State& s) { BM_Edit(s, c, step); })
                ->Unit(benchmark::kMillisecond)
                // The untimed setup copies the whole map: a fixed count keeps
                // the run short.
                ->Iterations(30);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerEdits();
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        const char* steps[] = {"", "/undo", "/redo"};
        for (const auto& [name, run] : commands())
            for (const char* step : steps)
                r.addRatio(std::string(name) + step, std::string("BM_Edit/") + name + step + "/iterations:30",
                           "BM_CopyStars");
        r.addRatio("fill_list", "BM_FillList/0/iterations:100", "BM_CopyStars");
        r.addRatio("fill_list_and_repaint", "BM_FillList/1/iterations:100", "BM_CopyStars");
    });
}
