// The list of stars on 100,000 stars: sorting by a column and filtering by a
// text, against their floors: std::sort of the same packed keys, made before
// the clock runs, and a memmem of the same folded names. The list's table
// view taking the new rows and painting them is timed too.
#include "RatioReporter.h"

#include "map/StarMap.h"
#include "planets/uListOfStars.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;
constexpr std::size_t kKey = StarName::kInline;

// Built on the first call and then shared by every benchmark, so ours and the proxy work on the
// same stars.
StarMap& bigMap() {
    static StarMap map = [] {
        std::mt19937 engine(5);
        std::vector<TStars> stars(kStars);
        // Three picks out of ten give at most 1,000 names, so about 100 stars share each one and a
        // sort by name meets many ties.
        const char* syllables[] = {"ka", "ro", "vel", "an", "tis", "mor", "ba", "ei", "qu", "zen"};
        for (TStars& s : stars) {
            std::string name;
            for (int k = 0; k < 3; ++k)
                name += syllables[engine() % 10];
            // Makes the first letter a capital: 'k' is 107 and becomes 75, 'K'. This holds only
            // while every syllable starts with a lower-case ASCII letter.
            name[0] = static_cast<char>(name[0] - 32);
            s.name = name;
            s.x = static_cast<std::uint16_t>(1000 + engine() % 28000);
            s.y = static_cast<std::uint16_t>(1000 + engine() % 28000);
            s.starType = static_cast<std::uint16_t>(1 + engine() % 21);
        }
        StarMap m;
        m.replaceContent(std::move(stars), "bench");
        return m;
    }();
    return map;
}

// Each name folded to lower case in a zero-padded slot of 40 bytes, as the
// list sorts and filters them (the names here are ASCII).
const std::vector<unsigned char>& foldedNames() {
    static const std::vector<unsigned char> keys = [] {
        std::vector<unsigned char> k(bigMap().stars.size() * kKey, 0);
        for (std::size_t i = 0; i < bigMap().stars.size(); ++i) {
            const std::string_view name = bigMap().stars[i].name.view();
            for (std::size_t c = 0; c < name.size() && c < kKey; ++c)
                k[i * kKey + c] =
                    static_cast<unsigned char>(name[c] >= 'A' && name[c] <= 'Z' ? name[c] + 32 : name[c]);
        }
        return k;
    }();
    return keys;
}

// Arguments of the three paths: the column and the filter.
void ours(benchmark::State& state, int column, const char* filter) {
    StarListModel model(bigMap());
    for (auto _ : state) {
        state.PauseTiming();
        model.setFilter({});
        model.sort(0, Qt::AscendingOrder);
        state.ResumeTiming();
        if (filter)
            model.setFilter(QString::fromLatin1(filter));
        else
            model.sort(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The same, through the list's table view: the rows taken and painted.
void withView(benchmark::State& state, int column, const char* filter) {
    StarListModel model(bigMap());
    QTableView view;
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.verticalHeader()->hide();
    view.resize(420, 500);
    view.show();
    for (auto _ : state) {
        state.PauseTiming();
        model.setFilter({});
        model.sort(0, Qt::AscendingOrder);
        view.viewport()->repaint();
        state.ResumeTiming();
        if (filter)
            model.setFilter(QString::fromLatin1(filter));
        else
            model.sort(column, Qt::AscendingOrder);
        view.viewport()->repaint();
    }
}

// The floors: the keys are ready, only the sort or the search is timed.
void floorSort(benchmark::State& state, int column, const char* filter) {
    const std::vector<unsigned char>& keys = foldedNames();
    std::vector<std::uint64_t> packed(bigMap().stars.size());
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = std::uint64_t{bigMap().stars[i].x} << 32 | i;
    const std::string folded = filter ? filter : "";
    for (auto _ : state) {
        if (filter) {
            std::size_t hits = 0;
            for (std::size_t i = 0; i < bigMap().stars.size(); ++i)
                hits += memmem(&keys[i * kKey], kKey, folded.data(), folded.size()) != nullptr;
            benchmark::DoNotOptimize(hits);
        } else if (column == 1) {
            std::vector<std::int32_t> rows(bigMap().stars.size());
            for (std::size_t i = 0; i < rows.size(); ++i)
                rows[i] = static_cast<std::int32_t>(i);
            std::sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) {
                const int order = std::memcmp(&keys[static_cast<std::size_t>(a) * kKey],
                                              &keys[static_cast<std::size_t>(b) * kKey], kKey);
                return order != 0 ? order < 0 : a < b;
            });
            benchmark::DoNotOptimize(rows.data());
        } else {
            std::vector<std::uint64_t> sorted = packed;
            std::sort(sorted.begin(), sorted.end());
            benchmark::DoNotOptimize(sorted.data());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const auto& [name, column, filter] :
         {std::tuple{"name", 1, (const char*)nullptr}, std::tuple{"x", 2, (const char*)nullptr},
          std::tuple{"filter", 1, "rovel"}}) {
        using Run = void (*)(benchmark::State&, int, const char*);
        const std::pair<const char*, Run> ways[] = {{"ours", ours}, {"view", withView}, {"floor", floorSort}};
        for (const auto& [way, run] : ways)
            benchmark::RegisterBenchmark((std::string("list/") + name + "/" + way).c_str(), run,
                                         column, filter)
                ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        for (const char* path : {"name", "x", "filter"}) {
            const std::string at = std::string("list/") + path + "/";
            r.addRatio(std::string("star_list_") + path, at + "ours", at + "floor");
            r.addRatio(std::string("star_list_") + path + "_with_view", at + "view", at + "floor");
        }
    });
}
