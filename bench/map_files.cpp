// Reading and writing a 100,000-star map, beside a plain read of the same
// file's bytes: loading should stay within a small factor of the raw read;
// and a save beside a plain write of its bytes in place.
#include "map/MapFile.h"
#include "util/Files.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

using namespace starloom;

namespace {

constexpr int kStars = 100000;

struct Files {
    std::string binary;
    std::string text;
    std::vector<TStars> stars;
    Files() {
        const auto dir = std::filesystem::temp_directory_path();
        // Named per run, so that two runs at once do not read or remove
        // each other's files.
        const std::string tag = std::to_string(std::random_device{}());
        binary = (dir / ("starloom-bench-" + tag + ".map")).string();
        text = (dir / ("starloom-bench-" + tag + ".txt")).string();
        std::mt19937 rng(7);
        stars.resize(kStars);
        for (int i = 0; i < kStars; ++i) {
            stars[i].x = static_cast<std::uint16_t>(rng() % 30000);
            stars[i].y = static_cast<std::uint16_t>(rng() % 30000);
            stars[i].starType = static_cast<std::uint16_t>(rng() % 21 + 1);
            stars[i].name = "Planet " + std::to_string(i + 1);
        }
        writeMapFile(binary, "bench map", stars);
        writeMapFile(text, "bench map", stars);
    }
    ~Files() {
        std::remove(binary.c_str());
        std::remove(text.c_str());
    }
};

Files& files() {
    static Files f;
    return f;
}

// The reference: the file's bytes into memory and nothing else.
void rawRead(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        std::string bytes = readWholeFile(path);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_RawReadBinary(benchmark::State& state) {
    rawRead(state, files().binary);
}
void BM_RawReadText(benchmark::State& state) {
    rawRead(state, files().text);
}

void BM_LoadBinary(benchmark::State& state) {
    for (auto _ : state) {
        MapContent m = readMapFile(files().binary);
        benchmark::DoNotOptimize(m.stars.data());
    }
}

// As the editor opens a map: with the stamp that tells later whether another
// program has changed the file.
void BM_LoadBinaryStamped(benchmark::State& state) {
    for (auto _ : state) {
        FileStamp stamp;
        MapContent m = readMapFile(files().binary, &stamp);
        benchmark::DoNotOptimize(m.stars.data());
    }
}

void BM_LoadText(benchmark::State& state) {
    for (auto _ : state) {
        MapContent m = readMapFile(files().text);
        benchmark::DoNotOptimize(m.stars.data());
    }
}

// The reference for the saves: the same bytes written in place, with no
// temporary file, no flush to the disk and no rename.
void rawWrite(benchmark::State& state, const std::string& bytes, const std::string& path) {
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::remove(path.c_str());
}

void BM_RawWriteBinary(benchmark::State& state) {
    rawWrite(state, encodeBinaryMap("bench map", files().stars), files().binary + ".raw");
}
void BM_RawWriteText(benchmark::State& state) {
    rawWrite(state, encodeTextMap("bench map", files().stars), files().text + ".raw");
}

void BM_WriteBinary(benchmark::State& state) {
    for (auto _ : state)
        writeMapFile(files().binary, "bench map", files().stars);
}

void BM_WriteText(benchmark::State& state) {
    for (auto _ : state)
        writeMapFile(files().text, "bench map", files().stars);
}

} // namespace

BENCHMARK(BM_RawReadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryStamped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.addRatio("read_binary_100000", "BM_LoadBinary", "BM_RawReadBinary");
        r.addRatio("read_binary_stamped_100000", "BM_LoadBinaryStamped", "BM_RawReadBinary");
        r.addRatio("read_text_100000", "BM_LoadText", "BM_RawReadText");
        r.addRatio("save_binary_100000", "BM_WriteBinary", "BM_RawWriteBinary");
        r.addRatio("save_text_100000", "BM_WriteText", "BM_RawWriteText");
    });
}
