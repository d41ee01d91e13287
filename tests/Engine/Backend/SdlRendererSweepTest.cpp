// The renderer gives back what it has not drawn for a while: a long session keeps only what the
// recent frames showed, and a picture drawn again after that is made again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "Engine/Backend/Sdl/SdlRenderer.h"

namespace {

using namespace Engine;

DrawCommand Label(const std::string& text) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = text;
  c.fontPixels = 24;
  c.rect = {10, 10, 200, 40};
  return c;
}

TEST(SdlRendererSweep, WhatIsNoLongerDrawnIsGivenBack) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    SdlRenderer r(sdl, assets);
    // Counting labels: each number shown once, as a money label shows them.
    for (int i = 0; i < 200; ++i) r.Render({Label("money " + std::to_string(i)), Label("kept")});
    const size_t busy = r.CachedTextureCount();
    EXPECT_GE(busy, 200u);
    for (uint64_t i = 0; i < SdlRenderer::kIdleFrames + SdlRenderer::kSweepEvery; ++i) r.Render({Label("kept")});
    EXPECT_EQ(r.CachedTextureCount(), 1u);  // only what the recent frames drew
    r.Render({Label("money 3"), Label("kept")});
    EXPECT_EQ(r.CachedTextureCount(), 2u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
