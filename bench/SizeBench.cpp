// What one look at a file costs, and whether a crowded folder makes it dearer.
#include "size/FileProbe.h"
#include "size/SizeText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder holding the watched file and count - 1 others, made once per count.
const fs::path& Folder(int count) {
    // Kept for the whole run: the library may call a benchmark function several times, and filling
    // a folder with 100000 files is slow.
    static std::map<int, fs::path> made;
    auto found = made.find(count);
    if (found != made.end()) {
        return found->second;
    }
    fs::path folder = fs::temp_directory_path() / ("trelvane-bench-" + std::to_string(count));
    // Entries left by an earlier run would falsify the count.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "watched.log") << "data";
    // Starts at 1 because watched.log is the first entry: a count of 1000 adds entry-1 to
    // entry-999.
    for (int i = 1; i < count; ++i) {
        std::ofstream(folder / ("entry-" + std::to_string(i)));
    }
    return made.emplace(count, folder).first->second;
}

void LiteralPath(benchmark::State& state) {
    // Built ahead of the loop, so making the folder is not timed.
    const std::string path = (Folder(static_cast<int>(state.range(0))) / "watched.log").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(trelvane::ProbeFile(path));
    }
}
BENCHMARK(LiteralPath)->Arg(1)->Arg(100000);

// Only watched.log matches the pattern, so the two counts differ just in the entries that do not
// match.
void WildcardPath(benchmark::State& state) {
    const std::string path = (Folder(static_cast<int>(state.range(0))) / "watched.*").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(trelvane::ProbeFile(path));
    }
}
BENCHMARK(WildcardPath)->Arg(1)->Arg(1000);

void SizeToStr(benchmark::State& state) {
    long double value = 1048064;
    // DoNotOptimize keeps the unused result from being optimised away.
    for (auto _ : state) {
        benchmark::DoNotOptimize(trelvane::SizeToStr(1, value, "."));
    }
}
BENCHMARK(SizeToStr);

} // namespace

BENCHMARK_MAIN();
