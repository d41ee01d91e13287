// ringfight_screens: the screenshot tour (ScreenTour) of the game in its real window.
//   ringfight_screens --out DIR [--lang zh|en] [--framebuffer FILE] [--seed N]
// --framebuffer names the X server's screen as a file (Xvfb -fbdir): the shots are read from
// there. Prints one line per screen and per problem; exits 0 when every screen passed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/NoticeBanner.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/SqliteKeyValueStore.h"
#include "tests/Screens/Tour/ScreenTour.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out;
  std::string framebuffer;
  uint64_t seed = 7;
  std::string language = "zh";
  int textSize = 100;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0)
      out = argv[i + 1];
    else if (std::strcmp(argv[i], "--framebuffer") == 0)
      framebuffer = argv[i + 1];
    else if (std::strcmp(argv[i], "--lang") == 0)
      language = argv[i + 1];
    else if (std::strcmp(argv[i], "--text-size") == 0)
      textSize = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  if (out.empty() || (language != "zh" && language != "en") ||
      (textSize != 100 && textSize != 125 && textSize != 150)) {
    std::fprintf(stderr,
                 "usage: ringfight_screens --out DIR [--lang zh|en] [--text-size 100|125|150] [--framebuffer FILE] "
                 "[--seed N]\n");
    return 2;
  }
  // The pictures of a run before go; anything else in the folder stays.
  std::error_code ec;
  fs::create_directories(out, ec);
  for (const char* old : {"save.sqlite3", "save.sqlite3-wal", "save.sqlite3-shm"}) fs::remove(out / old, ec);
  std::vector<fs::path> pictures;
  for (auto it = fs::directory_iterator(out, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".png") pictures.push_back(it->path());
  for (const fs::path& p : pictures) fs::remove(p, ec);
  Engine::Log::SetTerminalLevel(Engine::LogLevel::Warning);
  Engine::Log::SetFile((out / "ringfight.log").string());

  Engine::SdlPlatform platform;
  if (!platform.Open("Ring Fight")) {
    std::fprintf(stderr, "ringfight_screens: %s\n", platform.Error().c_str());
    return 1;
  }
  // A fresh save: nothing unlocked but world 1, no money banked, no run in progress.
  const fs::path save = out / "save.sqlite3";
  auto store = Engine::SqliteKeyValueStore::Open(save.string());
  // The language as the player would have set it before this start; Chinese is the default.
  if (language == "en")
    store->SetInt(Script::Settings::GameSettings::LanguageKey, static_cast<int>(Script::Settings::Language::English));
  if (textSize != 100) store->SetInt(Script::Settings::GameSettings::TextSizeKey, textSize);
  store->CommitFrame();
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  Engine::SdlMedia media(Engine::SdlMedia::AudioStart::Later);
  Engine::Game game(assets, *store, media);
  game.Rand().Seed(seed);
  game.SetRewardedVideo(std::make_unique<Engine::RewardedVideoLocalProvider>(game));
  Scenes::RegisterAll(game);
  Engine::NoticeBanner::OpenForSave(game, *store);
  game.LoadScene(0);

  ScreenTour tour(platform, game, media, out, framebuffer, language != "zh");
  const bool ok = tour.Run();
  std::printf("%s\n", ok ? "every screen passed" : "the tour failed");
  return ok ? 0 : 1;
}
