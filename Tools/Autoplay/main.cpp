// ringfight_autoplay: plays the whole game headless with a seeded player and the save on disk,
// from scene 0 on, reporting on stdout the screens it passes, the fights it enters and every
// save the game commits (see Autoplay.h and ReportingStore.h). A stored run in progress is
// resumed as the game resumes it. Rewarded videos load and pay at once.
//   ringfight_autoplay --seed N [--runs R] [--pace-us U]
// The save is the file named by RINGFIGHT_SAVE (required). --runs: stop once R runs have ended
// in a win or a defeat (default 1; 0 plays until killed). --pace-us sleeps that long after every
// frame (and a little more after a change of screen), so that a run lasts long enough to be
// interrupted anywhere. Exit status: 0 when the runs were played, 2 when the player got stuck,
// 1 on an error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/Autoplay/Autoplay.h"
#include "Tools/Autoplay/ReportingStore.h"

namespace {

// Each line goes out whole at once: a kill may come at any moment.
void Say(const std::string& line) {
  std::string out = line + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  int runs = 1;
  long paceMicros = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--pace-us") == 0 && i + 1 < argc)
      paceMicros = std::strtol(argv[++i], nullptr, 10);
    else {
      std::fprintf(stderr, "usage: ringfight_autoplay --seed N [--runs R] [--pace-us U]\n");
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
    auto file = Engine::SqliteKeyValueStore::Open(savePath);
    Tools::ReportingStore store(*file, Say);
    Engine::HeadlessMedia media;
    Engine::Game game(assets, store, media);
    media.SetGame(&game);
    store.SetGame(&game);
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(game);
    Tools::Autoplay autoplay(game, seed, runs, std::chrono::microseconds(paceMicros), Say);
    return autoplay.Play() == Tools::Autoplay::Outcome::Done ? 0 : 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight_autoplay: %s\n", e.what());
    return 1;
  }
}
