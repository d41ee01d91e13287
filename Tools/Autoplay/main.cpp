// ringfight_autoplay: plays world 1 headless with a seeded player and the save on disk, reporting
// the run line by line on stdout (see Autoplay.h). A stored run in progress is resumed.
//   ringfight_autoplay --seed N [--pace-us U] [--max-frames F]
// The save is the file named by RINGFIGHT_SAVE (required). --pace-us sleeps that long after every
// frame, so that a run lasts long enough to be interrupted anywhere. Exit status: 0 when the run
// ended in a win or a loss, 2 when it got stuck, 1 on an error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "Assets/Scenes/Scenes.h"
#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/Autoplay/Autoplay.h"

int main(int argc, char** argv) {
  uint64_t seed = 1;
  long paceMicros = 0;
  uint64_t maxFrames = 5'000'000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--pace-us") == 0 && i + 1 < argc)
      paceMicros = std::strtol(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--max-frames") == 0 && i + 1 < argc)
      maxFrames = std::strtoull(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: ringfight_autoplay --seed N [--pace-us U] [--max-frames F]\n");
      return 1;
    }
  }
  const char* savePath = std::getenv("RINGFIGHT_SAVE");
  if (!savePath || !*savePath) {
    std::fprintf(stderr, "ringfight_autoplay: RINGFIGHT_SAVE must name the save file\n");
    return 1;
  }
  try {
    Engine::Log::SetMinLevel(Engine::LogLevel::Warning);
    Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
    auto store = Engine::SqliteKeyValueStore::Open(savePath);
    Engine::HeadlessMedia media;
    Engine::Game game(assets, *store, media);
    media.SetGame(&game);
    Scenes::RegisterAll(game);
    // Each line goes out whole at once: a kill may come at any moment.
    Tools::Autoplay autoplay(game, seed, [](const std::string& line) {
      std::string out = line + "\n";
      std::fwrite(out.data(), 1, out.size(), stdout);
      std::fflush(stdout);
    });
    autoplay.Start();
    Tools::Autoplay::Outcome outcome = Tools::Autoplay::Outcome::Running;
    while (outcome == Tools::Autoplay::Outcome::Running) {
      if (autoplay.Frames() >= maxFrames) {
        outcome = Tools::Autoplay::Outcome::Stuck;
        std::printf("stuck after %llu frames\n", static_cast<unsigned long long>(autoplay.Frames()));
        break;
      }
      outcome = autoplay.Step();
      if (paceMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(paceMicros));
    }
    return outcome == Tools::Autoplay::Outcome::Stuck ? 2 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight_autoplay: %s\n", e.what());
    return 1;
  }
}
