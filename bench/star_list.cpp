// The list of stars on 100,000 stars: sorting by a column and filtering by a
// text, beside Qt's own sort and filter proxy over the same model.
#include "RatioReporter.h"

#include "map/StarMap.h"
#include "planets/uListOfStars.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>

#include <cstdio>
#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;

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

// A null filter means the sort is measured, otherwise the filter. The untimed reset brings back
// all rows in the order of column 0; without it, later passes would sort a list already in order.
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

// The source model is filled once, but each pass makes a new proxy, whose setup is part of the
// measured time.
void proxy(benchmark::State& state, int column, const char* filter) {
    StarListModel model(bigMap());
    model.refill();
    for (auto _ : state) {
        QSortFilterProxyModel sorted;
        sorted.setFilterCaseSensitivity(Qt::CaseInsensitive);
        sorted.setFilterKeyColumn(1);
        sorted.setSourceModel(&model);
        if (filter)
            sorted.setFilterFixedString(QString::fromLatin1(filter));
        else
            sorted.sort(column, Qt::AscendingOrder);
        // The proxy builds its row mapping only when asked for it, so this call makes sure the
        // work falls inside the pass.
        benchmark::DoNotOptimize(sorted.rowCount());
    }
}

class StarListReporter : public RatioReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        print("list/name/ours", "list/name/proxy", "sort 100,000 stars by name");
        print("list/x/ours", "list/x/proxy", "sort 100,000 stars by x");
        print("list/filter/ours", "list/filter/proxy", "filter 100,000 stars by name");
    }

private:
    // Prints our time over the proxy's, so below 1 means ours is faster: 20 ms against 80 ms gives
    // r = 4 and prints 0.25x. Nothing is printed if either benchmark was not run.
    void print(const std::string& fast, const std::string& slow, const char* what) const {
        const auto t = times_.find(fast);
        if (const double r = ratio(fast, slow); r > 0 && t != times_.end())
            std::printf("%s: %.2fx reference (Qt's sort and filter proxy), %.1f ms\n", what,
                        1.0 / r, t->second);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The casts give all three tuples one type, which the braced list needs. "rovel" fits 20 of
    // the 1,000 syllable triples, so the filter keeps about 2,000 stars.
    for (const auto& [name, column, filter] :
         {std::tuple{"name", 1, (const char*)nullptr}, std::tuple{"x", 2, (const char*)nullptr},
          std::tuple{"filter", 1, "rovel"}}) {
        benchmark::RegisterBenchmark((std::string("list/") + name + "/ours").c_str(), ours, column,
                                     filter)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("list/") + name + "/proxy").c_str(), proxy,
                                     column, filter)
            ->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks<StarListReporter>(argc, argv);
}
