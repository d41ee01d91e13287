// Ring Fight in the browser: opens the page's canvas and the save (already read in from the
// browser's storage by the page before main runs), then hands the frame loop to the browser.
// Everything lives as long as the page, so it is made once and never freed.
// Rewarded videos play as the local sponsored clip, as on the desktop; the page address
// "?ads=offline" makes every video fail to load, as with no network ("?verbose" shows the
// developer notes in the console as well as warnings and errors).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Web/WebPlatform.h"
#include "Engine/Backend/Web/WebProbe.h"
#include "Engine/Backend/Web/WebSave.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/NoticeBanner.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

// Whether the page's address holds "?name" (value null) or "?name=value".
// clang-format off
EM_JS(int, PageAddressHas, (const char* name, const char* value), {
  var query = new URLSearchParams(location.search);
  var key = UTF8ToString(name);
  if (!query.has(key)) return 0;
  return value ? (query.get(key) === UTF8ToString(value) ? 1 : 0) : 1;
});
// The browser's own full screen (web/index.html): asked for at a tap, left by the same or by the
// browser's means.
EM_JS(int, PageCanFullScreen, (), { return Module["ringfightCanFullScreen"] && Module["ringfightCanFullScreen"]() ? 1 : 0; });
EM_JS(int, PageIsFullScreen, (), { return Module["ringfightIsFullScreen"] && Module["ringfightIsFullScreen"]() ? 1 : 0; });
EM_JS(void, PageSetFullScreen, (int on), { if (Module["ringfightFullScreen"]) Module["ringfightFullScreen"](!!on); });
// The files of the page's second download (web/index.html), under the game's assets folder.
EM_JS(int, PageLaterFileCount, (), { return (Module["gameLaterFiles"] || []).length; });
EM_JS(char*, PageLaterFile, (int i), { return stringToNewUTF8(Module["gameLaterFiles"][i][0]); });
// clang-format on

struct WebGame {
  Engine::WebPlatform platform;
  std::unique_ptr<Engine::AssetStore> assets;
  std::unique_ptr<Engine::WebSave> save;
  std::unique_ptr<Engine::SdlMedia> media;
  std::unique_ptr<Engine::Game> game;
};

WebGame* g_web = nullptr;
std::vector<std::string> g_laterFiles;  // relative to the assets folder

}  // namespace

// The page's second download is in the file system (or will not come): what waited for it goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void ringfight_files_arrived() {
  if (!g_web || !g_web->assets) return;
  for (const std::string& path : g_laterFiles) g_web->assets->Arrived(path);
  g_laterFiles.clear();
  if (g_web->media) g_web->media->FilesArrived();
  if (g_web->game) g_web->game->Wake();  // news from outside the frames: a clip may start now
}

int main() {
  if (!PageAddressHas("verbose", nullptr)) Engine::Log::SetTerminalLevel(Engine::LogLevel::Warning);
  auto* web = new WebGame;  // the page's lifetime
  g_web = web;
  if (!web->platform.Open("Ring Fight")) {
    std::fprintf(stderr, "ringfight: %s\n", web->platform.Error().c_str());
    Engine::WebPlatform::ReportError(web->platform.Error());
    return 1;
  }
  try {
    web->assets = std::make_unique<Engine::AssetStore>(RINGFIGHT_ASSET_DIR);
    // Played once the page has them, after the first frame.
    const std::string folder = std::string(RINGFIGHT_ASSET_DIR) + "/";
    for (int i = 0, n = PageLaterFileCount(); i < n; ++i) {
      char* path = PageLaterFile(i);
      std::string relative(path);
      std::free(path);
      if (relative.rfind(folder, 0) == 0) relative.erase(0, folder.size());
      web->assets->ExpectLater(relative);
      g_laterFiles.push_back(relative);
    }
    web->save = std::make_unique<Engine::WebSave>(Engine::SqliteKeyValueStore::Open(Engine::WebSave::kFile),
                                                  &Engine::WebSave::RequestBrowserFlush);
    // A browser lets a page make sound only after the player touched it: the first tap opens it.
    web->media = std::make_unique<Engine::SdlMedia>(Engine::SdlMedia::AudioStart::Later);
    web->game = std::make_unique<Engine::Game>(*web->assets, *web->save, *web->media);
    auto ads = std::make_unique<Engine::RewardedVideoLocalProvider>(*web->game);
    ads->offline = PageAddressHas("ads", "offline") != 0;
    web->game->SetRewardedVideo(std::move(ads));
    if (PageCanFullScreen())
      web->game->SetFullScreenSwitch({[] { return PageIsFullScreen() != 0; }, [](bool on) { PageSetFullScreen(on); }});
    Scenes::RegisterAll(*web->game);
    // What the browser does not keep of the save, on screen as on the desktop.
    Engine::WebSave* save = web->save.get();
    Engine::NoticeBanner::Open(*web->game)->standing = [save] { return save->PlayerProblemText(); };
    web->game->LoadScene(Script::StartScene);
    Engine::WebProbe::Attach(*web->game, web->platform, *web->save);
    Engine::SdlMedia* media = web->media.get();
    web->platform.Start(*web->game, [media] { media->OpenAudio(); });
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    Engine::WebPlatform::ReportError(e.what());
    return 1;
  }
  return 0;
}
