// The folder of rasterised pictures: what is read back is what was rasterised, a damaged file is
// never trusted, a folder that cannot be written is no cache, and the folder keeps to its cap.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/PictureCache.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Backend/Sdl/SdlRenderer.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"

// No test keeps pictures in the user's cache folder, however the tests are started; a test that
// wants a cache names a folder of its own.
[[maybe_unused]] static const bool kNoCacheInHome = setenv("RINGFIGHT_CACHE", "", 0) == 0;

namespace {

using namespace Engine;
namespace fs = std::filesystem;

constexpr const char* kBackground = "Art/Select/select_bg.svg";  // full screen, slow to rasterise
constexpr const char* kCover = "Art/Select/cover.svg";

using Pixels = std::vector<uint32_t>;

// A picture drawn at 540x960 (or the size given) by a new renderer, as ARGB pixels.
Pixels Draw(AssetStore& assets, PictureCache* cache, const char* path = kBackground, float w = 540, float h = 960,
            bool flip = false) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  Pixels out;
  if (!sdl) return out;
  {
    SdlRenderer r(sdl, assets);
    r.UsePictureCache(cache);
    DrawCommand c;
    c.picture = assets.GetPicture(path);
    c.rect = {0, 0, w, h};
    c.flipX = flip;
    r.Render({c});
  }
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    out.insert(out.end(), row, row + surface->w);
  }
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return out;
}

class PictureCacheTest : public ::testing::Test {
 protected:
  PictureCacheTest() : assets_(RINGFIGHT_ASSET_DIR) {}

  std::string Svg(const char* path) { return TestKit::ReadBytes(std::string(RINGFIGHT_ASSET_DIR) + "/" + path); }

  TestKit::TempDir dir_;
  AssetStore assets_;
};

TEST_F(PictureCacheTest, WhatIsReadBackIsWhatWasRasterised) {
  // As large as the screen, and of another shape (rasterised larger, then resampled).
  for (float w : {540.0f, 300.0f}) {
    SCOPED_TRACE(w);
    const Pixels fresh = Draw(assets_, nullptr, kBackground, w);
    ASSERT_FALSE(fresh.empty());
    PictureCache cache(dir_.File("pictures"));
    EXPECT_EQ(Draw(assets_, &cache, kBackground, w), fresh);  // rasterised and kept
    const std::string file = cache.FileOf(Svg(kBackground), static_cast<int>(w), 960);
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(Draw(assets_, &cache, kBackground, w), fresh);  // read back

    // What the renderer draws is the file: pixels of another colour kept for it are what it shows.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(other, nullptr);
    SDL_FillRect(other, nullptr, 0xFF302010u);
    cache.Store(Svg(kBackground), static_cast<int>(w), 960, other);
    SDL_FreeSurface(other);
    EXPECT_EQ(Draw(assets_, &cache, kBackground, w)[960 * 270], 0xFF302010u);
  }
}

TEST_F(PictureCacheTest, ADamagedFileIsRemovedAndThePictureRasterisedAfresh) {
  const Pixels fresh = Draw(assets_, nullptr);
  PictureCache cache(dir_.File("pictures"));
  Draw(assets_, &cache);
  const std::string file = cache.FileOf(Svg(kBackground), 540, 960);
  const std::string sound = TestKit::ReadBytes(file);
  ASSERT_GT(sound.size(), 48u + 4);

  auto withByte = [&](size_t at, char value) {
    std::string s = sound;
    s[at] = value;
    return s;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut inside the header", sound.substr(0, 20)},
      {"cut inside the pixels", sound.substr(0, sound.size() - 100)},
      {"a longer file", sound + "more"},
      {"garbage of the right size", std::string(sound.size(), 'x')},
      {"another magic", withByte(0, 'Q')},
      {"another format version", withByte(4, 9)},
      {"another key", withByte(8, static_cast<char>(sound[8] ^ 1))},
      {"another source length", withByte(16, static_cast<char>(sound[16] ^ 1))},
      {"another size asked for", withByte(24, static_cast<char>(sound[24] ^ 1))},
      {"pixels of another width", withByte(32, static_cast<char>(sound[32] ^ 1))},
      // The header whole, the pixels not: they fail their checksum.
      {"one damaged pixel",
       withByte(48 + 4 * (540 * 480 + 270) + 1, static_cast<char>(sound[48 + 4 * (540 * 480 + 270) + 1] ^ 0x40))},
      {"a stripe of damaged rows",
       sound.substr(0, 48 + 4 * 540 * 300) + std::string(4 * 540 * 8, '\x7f') + sound.substr(48 + 4 * 540 * 308)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestKit::WriteBytes(file, c.bytes);
    PictureCache reader(dir_.File("pictures"));
    LogCapture log;
    EXPECT_EQ(reader.Load(Svg(kBackground), 540, 960), nullptr);
    EXPECT_FALSE(fs::exists(file));  // removed, not left to be read again
    EXPECT_EQ(log.Count("a damaged picture cache file was removed"), 1u);
    TestKit::WriteBytes(file, c.bytes);
    EXPECT_EQ(Draw(assets_, &reader), fresh);
    EXPECT_EQ(TestKit::ReadBytes(file), sound);  // rasterised afresh and kept again
  }
}

TEST_F(PictureCacheTest, AFolderThatCannotBeMadeMeansNoCacheAndOneLineInTheLog) {
  const Pixels background = Draw(assets_, nullptr), cover = Draw(assets_, nullptr, kCover);
  TestKit::WriteBytes(dir_.File("a-file"), "not a folder");
  PictureCache cache(dir_.File("a-file") + "/pictures");
  LogCapture log;
  EXPECT_EQ(Draw(assets_, &cache), background);
  EXPECT_EQ(Draw(assets_, &cache, kCover), cover);
  EXPECT_EQ(Draw(assets_, &cache), background);
  EXPECT_FALSE(cache.Enabled());
  EXPECT_EQ(log.Count("picture cache"), 1u) << testing::PrintToString(log.lines);
  EXPECT_TRUE(log.At(LogLevel::Warning).empty());
}

TEST_F(PictureCacheTest, OverItsCapTheLeastRecentlyUsedGoFirst) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  const uint64_t oneFile = 48 + 64 * 64 * 4;
  PictureCache cache(dir_.File("pictures"), oneFile * 5 / 2);
  cache.Store("<svg a/>", 64, 64, s);
  cache.Store("<svg b/>", 64, 64, s);
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(cache.FileOf("<svg a/>", 64, 64), now - std::chrono::hours(2));
  fs::last_write_time(cache.FileOf("<svg b/>", 64, 64), now - std::chrono::hours(1));
  SDL_FreeSurface(cache.Load("<svg a/>", 64, 64));  // a is used again: b is now the oldest
  cache.Store("<svg c/>", 64, 64, s);
  EXPECT_TRUE(fs::exists(cache.FileOf("<svg a/>", 64, 64)));
  EXPECT_FALSE(fs::exists(cache.FileOf("<svg b/>", 64, 64)));
  EXPECT_TRUE(fs::exists(cache.FileOf("<svg c/>", 64, 64)));
  SDL_FreeSurface(s);
}

// The cache's folder holds the cache's own files only: a folder of the player's, or one reached
// through a link, is left alone whatever the cache is asked to keep; what it made, it trims of its
// own files only.
TEST_F(PictureCacheTest, OnlyItsOwnFilesInAFolderItMadeAreEverRemoved) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  const uint64_t oneFile = 48 + 64 * 64 * 4;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  // Files a trim would have taken, were they its own: old temporary names and old pictures.
  const std::vector<std::string> theirs = {
      "notes.txt", "draft.tmp.1", "report.tmp.2.3", "holiday.px", "0123456789abcdef.px.bak", "0123456789ABCDEF.px"};
  auto fill = [&](const std::string& folder) {
    fs::create_directories(folder);
    for (const std::string& name : theirs) {
      TestKit::WriteBytes(folder + "/" + name, std::string(oneFile, 'x'));
      fs::last_write_time(folder + "/" + name, old);
    }
  };
  auto allThere = [&](const std::string& folder) {
    for (const std::string& name : theirs)
      if (TestKit::ReadBytes(folder + "/" + name) != std::string(oneFile, 'x')) return false;
    return true;
  };
  auto keepThree = [&](PictureCache& cache) {
    for (const char* svg : {"<svg a/>", "<svg b/>", "<svg c/>"}) cache.Store(svg, 64, 64, s);
  };

  {
    SCOPED_TRACE("a folder of the player's");
    const std::string documents = dir_.File("Documents");
    fill(documents);
    LogCapture log;
    PictureCache cache(documents, oneFile);
    keepThree(cache);
    EXPECT_FALSE(cache.Enabled());
    EXPECT_TRUE(allThere(documents));
    EXPECT_FALSE(fs::exists(cache.FileOf("<svg a/>", 64, 64)));
    EXPECT_FALSE(fs::exists(documents + "/" + PictureCache::kTagFile));
    EXPECT_EQ(log.Count("not the cache's own and is not used"), 1u) << testing::PrintToString(log.lines);
  }
  {
    SCOPED_TRACE("a cache folder that is a link");
    const std::string target = dir_.File("elsewhere");
    fs::create_directories(target);
    PictureCache(target).Store("<svg a/>", 64, 64, s);  // the target holds a cache's files
    fs::create_symlink(target, dir_.File("linked"));
    LogCapture log;
    PictureCache cache(dir_.File("linked"), oneFile / 2);
    EXPECT_EQ(cache.Load("<svg a/>", 64, 64), nullptr);
    keepThree(cache);
    EXPECT_FALSE(cache.Enabled());
    EXPECT_TRUE(fs::exists(target + "/" + fs::path(cache.FileOf("<svg a/>", 64, 64)).filename().string()));
    EXPECT_FALSE(fs::exists(target + "/" + fs::path(cache.FileOf("<svg b/>", 64, 64)).filename().string()));
    EXPECT_EQ(log.Count("is a symbolic link and is not used"), 1u) << testing::PrintToString(log.lines);
  }
  {
    SCOPED_TRACE("a folder the cache made, with other files put in it since");
    const std::string made = dir_.File("made");
    PictureCache(made).Store("<svg first/>", 64, 64, s);
    ASSERT_TRUE(fs::is_regular_file(made + "/" + PictureCache::kTagFile));
    fill(made);
    const std::string staleTemp = fs::path(PictureCache(made).FileOf("<svg first/>", 64, 64)).string() + ".tmp.12.0";
    TestKit::WriteBytes(staleTemp, "half");
    fs::last_write_time(staleTemp, old);
    PictureCache cache(made, oneFile * 2);
    keepThree(cache);
    EXPECT_TRUE(cache.Enabled());
    EXPECT_TRUE(allThere(made));
    EXPECT_TRUE(fs::is_regular_file(made + "/" + PictureCache::kTagFile));
    EXPECT_FALSE(fs::exists(staleTemp));                             // its own, left by a crash
    EXPECT_FALSE(fs::exists(cache.FileOf("<svg first/>", 64, 64)));  // the oldest of its own
    EXPECT_TRUE(fs::exists(cache.FileOf("<svg c/>", 64, 64)));
  }
  {
    SCOPED_TRACE("a folder of the cache's from before it was tagged");
    const std::string before = dir_.File("before");
    PictureCache(before).Store("<svg a/>", 64, 64, s);
    fs::remove(before + "/" + PictureCache::kTagFile);
    PictureCache cache(before);
    EXPECT_TRUE(cache.Enabled());
    SDL_Surface* read = cache.Load("<svg a/>", 64, 64);
    EXPECT_NE(read, nullptr);
    SDL_FreeSurface(read);
    EXPECT_TRUE(fs::is_regular_file(before + "/" + PictureCache::kTagFile));
  }
  SDL_FreeSurface(s);
}

// The environment while it lives, put back afterwards.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~Env() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PictureCacheFolder, NamedBySettingElseTheUsersCacheFolder) {
  const struct {
    const char* cache;
    const char* xdg;
    std::string folder;
  } cases[] = {
      {"/tmp/rf-pictures", "/tmp/xdg", "/tmp/rf-pictures"},
      {"", "/tmp/xdg", ""},  // set but empty: no cache
      {nullptr, "/tmp/xdg", "/tmp/xdg/ringfight/pictures"},
      {nullptr, "relative", "/home/player/.cache/ringfight/pictures"},
      {nullptr, nullptr, "/home/player/.cache/ringfight/pictures"},
  };
  Env home("HOME", "/home/player");
  for (const auto& c : cases) {
    Env cache("RINGFIGHT_CACHE", c.cache), xdg("XDG_CACHE_HOME", c.xdg);
    EXPECT_EQ(PictureCache::DefaultFolder(), c.folder) << (c.cache ? c.cache : "unset") << " " << (c.xdg ? c.xdg : "");
  }
  PictureCache none("");
  EXPECT_FALSE(none.Enabled());
}

// The game's window draws the same frame from the cache as it did rasterising.
TEST_F(PictureCacheTest, TheWindowDrawsTheSameFrameFromAWarmCache) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Env cache("RINGFIGHT_CACHE", dir_.File("pictures").c_str());
  auto frame = [this] {
    MemoryKeyValueStore store;
    HeadlessMedia media;
    Game game(assets_, store, media);
    game.RegisterScene(0, [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("Canvas", nullptr, Space::Canvas);
      SceneObject* back = scene.CreateObject("Back", canvas);
      back->size = {540, 960};
      back->localPosition = {270, 480, 0};
      back->AddComponent<Image>()->picture = assets_.GetPicture(kBackground);
    });
    game.LoadScene(0);
    SdlPlatform platform;
    Pixels out;
    if (!platform.Open()) return out;
    platform.Run(game, 1);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(platform.Renderer(), &w, &h);
    out.resize(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(platform.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    return out;
  };
  const Pixels cold = frame();
  ASSERT_FALSE(cold.empty());
  ASSERT_FALSE(fs::is_empty(dir_.File("pictures")));  // the window keeps what it rasterised
  EXPECT_EQ(frame(), cold);
}

}  // namespace

namespace {

// Read back mirrored (a figure facing the other way) as it was rasterised mirrored.
TEST_F(PictureCacheTest, AMirroredPictureReadBackIsMirrored) {
  constexpr const char* kFigure = "Art/Fighter/fighter_idle.svg";  // drawn at its own (square) shape
  const Pixels fresh = Draw(assets_, nullptr, kFigure, 540, 540, true);
  ASSERT_FALSE(fresh.empty());
  PictureCache cache(dir_.File("pictures"));
  EXPECT_EQ(Draw(assets_, &cache, kFigure, 540, 540, true), fresh);
  EXPECT_EQ(Draw(assets_, &cache, kFigure, 540, 540, true), fresh);  // from the file this time
}

// A panel that opens later is prepared into the cache, not into memory: its big picture is made
// once (a file), read back when the panel first shows; a small one is kept as a texture.
TEST_F(PictureCacheTest, APanelThatOpensLaterLeavesItsBigPicturesInTheCacheOnly) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ASSERT_NE(sdl, nullptr);
  {
    PictureCache cache(dir_.File("pictures"));
    SdlRenderer r(sdl, assets_);
    r.UsePictureCache(&cache);
    auto picture = [&](const char* path, float w, float h) {
      DrawCommand c;
      c.picture = assets_.GetPicture(path);
      c.rect = {0, 0, w, h};
      return c;
    };
    const DrawCommand big = picture(kBackground, 540, 960), small = picture("Art/UI/coin.svg", 8, 8);
    r.Prepare(big, false);
    r.Prepare(small, false);
    EXPECT_EQ(r.CachedTextureCount(), 1u);  // the small one
    EXPECT_TRUE(fs::is_regular_file(cache.FileOf(Svg(kBackground), 540, 960)));
    r.Prepare(picture(kCover, 540, 960), true);  // shown at the start: kept
    EXPECT_EQ(r.CachedTextureCount(), 2u);
    r.Render({big});
    EXPECT_EQ(r.CachedTextureCount(), 3u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
