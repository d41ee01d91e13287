// Ring Fight: picks the backend, opens the save store and runs scene 0.
//   ringfight               the game in its window
//   ringfight --check-data  loads every data record and template, exits non-zero on the first problem
//   ringfight --frames N    stops after N turns of the window's loop (start-up measurements)
//   ringfight --verbose     developer notes (info lines) on the terminal too, as with RINGFIGHT_VERBOSE=1;
//                           otherwise they go only to ringfight.log beside the save
// Rewarded videos play as the local sponsored clip; RINGFIGHT_ADS_OFFLINE=1 makes every video
// fail to load, as with no network.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/DataCheck.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

std::string AssetRoot(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path beside = fs::absolute(fs::path(argv0), ec).parent_path() / "Assets";
  if (fs::is_directory(beside / "Resources", ec)) return beside.string();
  return RINGFIGHT_ASSET_DIR;
}

int CheckData(const std::string& root) {
  Engine::AssetStore assets(root);
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  try {
    Scenes::RegisterAll(game);
    return Script::DAO::CheckAllData(assets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight --check-data: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int maxFrames = -1;
  const char* verboseEnv = std::getenv("RINGFIGHT_VERBOSE");
  bool verbose = verboseEnv && *verboseEnv && std::strcmp(verboseEnv, "0") != 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check-data") == 0) return CheckData(AssetRoot(argv[0]));
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) maxFrames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
  }
  // Warnings and errors reach the player's terminal; the notes of every landing and load do not.
  if (!verbose) Engine::Log::SetTerminalLevel(Engine::LogLevel::Warning);
  const std::string savePath = Engine::SdlPlatform::SavePath();
  const std::string logPath = std::filesystem::path(savePath).replace_filename("ringfight.log").string();
  Engine::Log::SetFile(logPath);
  Engine::SdlPlatform platform;
  if (!platform.Open("Ring Fight")) {
    std::fprintf(stderr, "ringfight: %s\n", platform.Error().c_str());
    return 1;
  }
  std::printf("Ring Fight is starting; save: %s (log: %s)\n", savePath.c_str(), logPath.c_str());
  std::fflush(stdout);
  try {
    Engine::AssetStore assets(AssetRoot(argv[0]));
    auto store = Engine::SqliteKeyValueStore::Open(savePath);
    // The audio device opens once scene 1 is on screen (or at the first sound before that).
    Engine::SdlMedia media(Engine::SdlMedia::AudioStart::Later);
    Engine::Game game(assets, *store, media);
    auto ads = std::make_unique<Engine::RewardedVideoLocalProvider>(game);
    if (const char* offline = std::getenv("RINGFIGHT_ADS_OFFLINE"); offline && std::strcmp(offline, "1") == 0)
      ads->offline = true;
    game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(game);
    game.LoadScene(0);
    int rc = platform.Run(game, maxFrames, [&media] { media.OpenAudio(); });
    if (maxFrames >= 0)
      std::fprintf(stderr, "first frame presented after %.1f ms (steady clock %lld ns)\n",
                   platform.FirstPresentSeconds() * 1000, static_cast<long long>(platform.FirstPresentSteadyNanos()));
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight: %s\n", e.what());
    Engine::Log::Error(e.what());
    return 1;
  }
}
