#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/SqliteKeyValueStore.h"

namespace {

// A save file in a temporary folder, removed when the run is over.
class BenchStore {
 public:
  BenchStore() {
    char pattern[] = "/tmp/rf-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    dir_ = made != nullptr ? made : "/tmp/rf-bench-fallback";
    store = Engine::SqliteKeyValueStore::Open((dir_ / "save.sqlite3").string());
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<Engine::SqliteKeyValueStore> store;

 private:
  std::filesystem::path dir_;
};

// One key written in a frame: the cost of a save's single write.
void BM_KeyValueStoreWrite(benchmark::State& state) {
  BenchStore bench;
  int32_t value = 0;
  for (auto _ : state) {
    bench.store->SetInt("level", ++value);
    bench.store->CommitFrame();
  }
}
BENCHMARK(BM_KeyValueStoreWrite);

// A whole save written key by key in one frame, committed once.
void BM_KeyValueStoreWrite40PerFrame(benchmark::State& state) {
  BenchStore bench;
  std::vector<std::string> keys;
  for (int i = 0; i < 40; ++i) {
    keys.push_back("save.key" + std::to_string(i));
  }
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) {
      bench.store->SetInt(key, value);
    }
    bench.store->CommitFrame();
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_KeyValueStoreWrite40PerFrame);

}  // namespace
