#include "engine/records/RecordStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string name = (fs::temp_directory_path() / "np-records-bench-XXXXXX").string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder");
        dir_ = name;
        log_.toStderr(true);
        store_ = std::make_unique<np::RecordStore>(dir_, log_);
    }
    ~BenchStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    np::RecordStore& store() { return *store_; }

private:
    fs::path dir_;
    np::Log log_;
    std::unique_ptr<np::RecordStore> store_;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("level" + std::to_string(i) + "Stars");
    return names;
}

// What the game pays at the end of a level: twenty changed records written in one go.
void flushTwentyChangedRecords(benchmark::State& state) {
    BenchStore bench;
    const auto names = keys(20);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& name : names) bench.store().setInt(name, round);
        bench.store().flush();
    }
}
BENCHMARK(flushTwentyChangedRecords)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What the game pays at start: opening a store of thirty records, checked, loaded and
// proved writable, then letting go of it.
void openAStoreOfThirtyRecords(benchmark::State& state) {
    std::string name = (fs::temp_directory_path() / "np-records-bench-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary folder");
    np::Log log;
    {
        np::RecordStore store(name, log);
        for (const auto& key : keys(30)) store.setInt(key, 7);
    }
    for (auto _ : state) np::RecordStore store(name, log);
    fs::remove_all(name);
}
BENCHMARK(openAStoreOfThirtyRecords)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void getIntOfPresentKey(benchmark::State& state) {
    BenchStore bench;
    const auto names = keys(300);
    for (size_t i = 0; i < names.size(); ++i) bench.store().setInt(names[i], static_cast<int32_t>(i));
    bench.store().flush();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store().getInt(names[i]));
        i = (i + 7) % names.size();
    }
}
BENCHMARK(getIntOfPresentKey);

} // namespace
