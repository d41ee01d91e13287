// Engine figures: one headless frame of a busy scene, loading records, start-up to the first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Widgets.h"

namespace {

class Spinner : public Engine::Component {
 public:
  float angle = 0;
  void OnUpdate(float dt) override { angle += dt; }
};

// Steps its scale from 1.0 to 1.9 over ten frames and starts again, as the frame count modulo 10
// goes from 0 to 9.
class Pulser : public Engine::Component {
 public:
  Engine::Sequence Pulse() {
    // Never ends by itself; the co_await hands control back on each turn, and without it the first
    // resume would hang the frame.
    for (;;) {
      Object().localScale.x = 1.0f + 0.1f * static_cast<float>(GetGame().FrameCount() % 10);
      co_await Engine::NextFrame{};
    }
  }
  void OnStart() override { StartSequence(Pulse()); }
};

// The scene has 300 images under one root. 100 of them spin (every third) and the first 20 pulse,
// so seven objects carry both.
void BM_HeadlessFrame300Objects20Sequences_NoDrawing(benchmark::State& state) {
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  game.RegisterScene(0, [](Engine::Scene& s) {
    auto* root = s.CreateObject("Root");
    for (int i = 0; i < 300; ++i) {
      auto* o = root->CreateChild("O" + std::to_string(i));
      o->AddComponent<Engine::Image>();
      if (i % 3 == 0) o->AddComponent<Spinner>();
      if (i < 20) o->AddComponent<Pulser>();
    }
  });
  game.LoadScene(0);
  Engine::HeadlessRunner runner(game);
  // Two frames before the timed loop, so that the components' start and the sequences' first turns
  // stay out of the figure.
  runner.Step(2);
  for (auto _ : state) runner.Step();
}
BENCHMARK(BM_HeadlessFrame300Objects20Sequences_NoDrawing);

// Read fills the struct by position, so the order of the fields must stay that of the values in
// its list.
struct SmallRecord {
  int32_t id;
  std::string name;
  std::vector<float> parameterList;
  static SmallRecord Read(const Engine::RecordReader& r) {
    return {r.Int("id"), r.Text("name"), r.FloatList("parameterList")};
  }
};

// The 60 small JSON files are written before the timed loop and removed after it; only making the
// store, reading and parsing are measured.
void BM_AssetStoreLoad60Records(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "ringfight_bench_assets";
  fs::create_directories(dir / "Resources" / "Bench");
  for (int i = 0; i < 60; ++i) {
    std::ofstream(dir / "Resources" / "Bench" / ("r" + std::to_string(i) + ".json"))
        << "{\"id\": " << i << ", \"name\": \"record " << i << "\", \"parameterList\": [0.1, 0.2, 0.3, 0.4, 0.5]}";
  }
  for (auto _ : state) {
    Engine::AssetStore assets(dir.string());  // a fresh store: every record read and parsed again
    auto all = assets.LoadAll<SmallRecord>("Bench");
    benchmark::DoNotOptimize(all.data());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_AssetStoreLoad60Records)->Unit(benchmark::kMillisecond);

// Process start to the first presented frame of scene 1, with the dummy video driver (no X11
// window: ringfight_feel measures that one). The game prints the steady clock at its first
// present, so the time to quit is not counted.
void BM_StartToFirstFrame_DummyVideoDriver(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string save = (fs::temp_directory_path() / "ringfight_bench_save.sqlite3").string();
  std::string out = (fs::temp_directory_path() / "ringfight_bench_start.txt").string();
  // The shell empties the stderr file at each run, so a time left by the run before cannot be read
  // again.
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGFIGHT_SAVE=" + save +
                    " " RINGFIGHT_BINARY " --frames 1 >/dev/null 2>" + out;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string line, found;
    // The last matching line wins; 13 is the length of the searched words with their closing
    // space.
    while (std::getline(in, line))
      if (auto at = line.find("steady clock "); at != std::string::npos) found = line.substr(at + 13);
    if (rc != 0 || found.empty()) {
      state.SkipWithError("ringfight --frames 1 failed");
      break;
    }
    // The child's count of nanoseconds becomes a time point of this process. Subtracting t0 works
    // because the steady clock is one clock for all processes on the machine.
    auto presented = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::stoll(found)));
    state.SetIterationTime(std::chrono::duration<double>(presented - t0).count());
  }
}
// Manual time makes the benchmark use the value set in the loop instead of the loop's own
// duration.
BENCHMARK(BM_StartToFirstFrame_DummyVideoDriver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
