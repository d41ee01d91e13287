// Headless screenshots: one offscreen renderer per runner, made again when the viewport's size
// changes, and every shot shows the scene as it is at that moment.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace {

using namespace Engine;

// The viewport changes size between shots but the runner is never remade, so each shot has to pick
// up the current size and scene by itself.
TEST(HeadlessShots, OneRendererFollowsTheViewportAndTheScene) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  MemoryKeyValueStore store;
  HeadlessMedia media;
  Game game(assets, store, media);
  SceneObject* box = nullptr;
  // The scene function hands the object out through box, so the test can move it later. The
  // pointer stays null until the scene has been built.
  game.RegisterScene(0, [&box](Scene& scene) {
    SceneObject* canvas = scene.CreateObject("Canvas", nullptr, Space::Canvas);
    box = scene.CreateObject("Box", canvas);
    box->size = {100, 100};
    box->localPosition = {100, 100, 0};
    auto* image = box->AddComponent<Image>();
    image->solidWhenEmpty = true;
    image->color = {1, 0, 0, 1};
  });
  game.LoadScene(0);
  HeadlessRunner runner(game);
  runner.Step();
  // Sets the size and renders without a step of its own, so a new size must take effect in
  // RenderToPng alone. The process id keeps parallel runs off each other's file. The caller frees
  // the surface, and null means the PNG could not be read.
  auto shoot = [&](int w, int h) -> SDL_Surface* {
    game.GetViewport().width = w;
    game.GetViewport().height = h;
    std::string file =
        (std::filesystem::temp_directory_path() / ("rf_shots_" + std::to_string(getpid()) + ".png")).string();
    EXPECT_TRUE(runner.RenderToPng(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
  };
  auto red = [](SDL_Surface* s, int x, int y) {
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    return (p & 0xFFFFFF) == 0xFF0000u;
  };
  SDL_Surface* first = shoot(540, 960);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(red(first, 100, 100));
  // The position is the box's centre: 100 wide at x 400 it covers 350 to 450, which leaves x 100
  // bare.
  box->localPosition = {400, 100, 0};
  runner.Step();
  SDL_Surface* moved = shoot(540, 960);
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(red(moved, 100, 100)) << "the second shot shows the scene as it is now";
  EXPECT_TRUE(red(moved, 400, 100));
  SDL_Surface* wide = shoot(1080, 960);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->w, 1080);
  EXPECT_EQ(wide->h, 960);
  // At 960 high the scale stays 1, so the 540 wide canvas starts at (1080 - 540) / 2 = 270.
  EXPECT_TRUE(red(wide, 270 + 400, 100)) << "the canvas is centred in the wider frame";
  for (SDL_Surface* s : {first, moved, wide}) SDL_FreeSurface(s);
}

}  // namespace
