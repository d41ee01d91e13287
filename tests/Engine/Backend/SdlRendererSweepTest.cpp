// The renderer gives back what it has not drawn for a while: a long session keeps only what the
// recent frames showed, and a picture drawn again after that is made again. A new scene's first
// frame gives back the scene before, and a picture that changes size every frame (a pop) does not
// leave a texture behind for every size on its way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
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

// SDL's software renderer on a 540x960 surface of its own.
struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~SoftwareTarget() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

// A renderer on a software target, and pictures of the engine's test data.
class RendererOnSurface : public ::testing::Test {
 protected:
  RendererOnSurface() : assets_(std::string(RINGFIGHT_TEST_DATA) + "/Engine") {
    surface_ = target_.surface;
    if (target_.sdl) renderer_ = std::make_unique<SdlRenderer>(target_.sdl, assets_);
  }
  DrawCommand Halves(int x, int y, int w, int h) {  // left half red, right half blue
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = assets_.GetPicture("Art/halves.svg");
    c.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    return c;
  }
  DrawCommand TwoFrames(int frame, int w, int h) {  // red, then green; no transparency
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipFrame;
    c.clip = assets_.GetClip("Video/two_frames.gif");
    c.clipFrame = frame;
    c.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return c;
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFFu;
  }

  AssetStore assets_;
  SoftwareTarget target_;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;  // before the target goes
};

constexpr Uint32 kRed = 0xFF0000, kBlue = 0x0000FF;

TEST_F(RendererOnSurface, APictureGrowingFrameByFrameIsDrawnFromTexturesItHas) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  r.Render({Label("kept")});
  const size_t before = r.CachedTextureCount();
  for (int size = 100; size <= 200; size += 4) {
    r.Render({Label("kept"), Halves(100, 100, size, size)});
    // Filled whatever texture stands in: red to the left edge, blue to the right, nothing beyond.
    EXPECT_EQ(At(101, 100 + size / 2), kRed) << size;
    EXPECT_EQ(At(100 + size - 2, 100 + size / 2), kBlue) << size;
    EXPECT_NE(At(100 + size + 1, 100 + size / 2), kBlue) << size;
  }
  // 26 sizes on the way; a few textures at most serve them all.
  EXPECT_LE(r.CachedTextureCount() - before, 5u);
  const size_t growing = r.CachedTextureCount();
  // The size holds: the next frame gets a texture of its own, drawn as it is.
  r.Render({Label("kept"), Halves(100, 100, 200, 200)});
  EXPECT_EQ(r.CachedTextureCount(), growing + 1);
  EXPECT_EQ(At(199, 200), kRed);
  EXPECT_EQ(At(200, 200), kBlue);
  // A picture shown at several sizes at once gets each its own texture once they hold.
  const size_t single = r.CachedTextureCount();
  for (int i = 0; i < 3; ++i) r.Render({Halves(0, 0, 90, 90), Halves(0, 200, 64, 64), Halves(0, 400, 120, 120)});
  EXPECT_EQ(r.CachedTextureCount(), single + 3) << "one each for 90, 64 and 120";
  // A stand-in also keeps the fill: half a bar is the left half of the rectangle.
  DrawCommand half = Halves(100, 100, 150, 150);
  half.fill = 0.5f;
  r.Render({Label("kept"), half});
  EXPECT_EQ(At(170, 150), kRed);
  EXPECT_NE(At(180, 150), kBlue);
  EXPECT_NE(At(240, 150), kBlue);
}

TEST_F(RendererOnSurface, ANewScenesFirstFrameKeepsWhatWasPreparedForItAndGivesBackTheRest) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  r.SceneChanging({Halves(0, 0, 64, 64), Label("first scene")});
  r.Render({Halves(0, 0, 64, 64), Label("first scene")});
  r.Prepare(Halves(0, 0, 300, 300));  // the next scene's picture, made while this one shows
  EXPECT_EQ(r.CachedTextureCount(), 3u);
  const DrawList second = {Label("second scene")};
  r.SceneChanging(second);
  r.Render(second);
  EXPECT_EQ(r.CachedTextureCount(), 2u);  // the prepared picture and the new label
  r.Render({Label("second scene"), Halves(0, 0, 300, 300)});
  EXPECT_EQ(r.CachedTextureCount(), 2u);  // drawn from what was prepared
  r.SceneChanging({Label("third scene")});
  r.Render({Label("third scene")});
  EXPECT_EQ(r.CachedTextureCount(), 1u);
}

TEST_F(RendererOnSurface, ALabelOfAPanelThatOpensLaterIsMadeOnlyWhenItShows) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  r.Prepare(Label("on a panel that opens later"), false);
  EXPECT_EQ(r.CachedTextureCount(), 0u);
  r.Prepare(Label("on screen from the start"), true);
  EXPECT_EQ(r.CachedTextureCount(), 1u);
  r.Render({Label("on a panel that opens later")});
  EXPECT_EQ(r.CachedTextureCount(), 2u);  // made once it shows
}

TEST_F(RendererOnSurface, ALabelOnOneLineIsMadeOnceForEveryRectangleThatHoldsIt) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  // A burst grows its rectangle around a text of one size.
  for (int w = 150; w <= 290; w += 6) {
    DrawCommand c = Label("击败！");
    c.rect.w = static_cast<float>(w);
    c.align = w % 4 ? TextAlign::Center : TextAlign::Left;
    r.Render({c});
  }
  EXPECT_EQ(r.CachedTextureCount(), 1u);
  // Too narrow for one line, a text that can break is wrapped: another label, taller.
  DrawCommand wide = Label("a text of several words"), narrow = wide;
  narrow.rect.w = 60;
  const Vec2 one = r.MeasureText(wide), wrapped = r.MeasureText(narrow);
  EXPECT_EQ(r.CachedTextureCount(), 3u);
  EXPECT_GT(wrapped.y, one.y * 1.5f);
  EXPECT_LE(wrapped.x, 60.0f + 24);
}

TEST_F(RendererOnSurface, ALabelDrawnOnceJustBeforeASweepStaysThroughIt) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  for (uint64_t i = 1; i < 2 * SdlRenderer::kSweepEvery; ++i)
    r.Render({i == 2 * SdlRenderer::kSweepEvery - 1 ? Label("late") : Label("kept")});
  r.Render({Label("kept")});  // the frame that sweeps
  EXPECT_EQ(r.CachedTextureCount(), 2u);
}

TEST_F(RendererOnSurface, WhatWasPreparedForASceneIsGivenBackLikeTheRestOnceTheSceneHasBegun) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  // A guide's text, prepared while the fight loads and shown on its first frames only.
  r.Prepare(Label("guide"), true);
  r.SceneChanging({Label("guide"), Label("kept")});
  r.Render({Label("guide"), Label("kept")});
  for (uint64_t i = 0; i < SdlRenderer::kQuickIdleFrames + SdlRenderer::kSweepEvery; ++i) r.Render({Label("kept")});
  EXPECT_EQ(r.CachedTextureCount(), 1u);
}

TEST_F(RendererOnSurface, LabelsAreGivenBackSoonerThanPictures) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  r.Render({Label("money 1"), Halves(0, 0, 64, 64)});
  for (uint64_t i = 0; i < SdlRenderer::kQuickIdleFrames + SdlRenderer::kSweepEvery; ++i) r.Render({Label("kept")});
  EXPECT_EQ(r.CachedTextureCount(), 2u);  // the picture and "kept"
  for (uint64_t i = 0; i < SdlRenderer::kIdleFrames; ++i) r.Render({Label("kept")});
  EXPECT_EQ(r.CachedTextureCount(), 1u);
}

TEST_F(RendererOnSurface, WhatAnOpaqueFullScreenPictureHidesIsNotMade) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  DrawCommand cover = Halves(0, 0, 540, 960);
  r.Render({Label("under the cover"), Halves(100, 100, 64, 64), cover});
  EXPECT_EQ(r.CachedTextureCount(), 1u);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(530, 950), kBlue);
  // Seen through, or not over the whole output: everything under it is drawn.
  cover.color.a = 0.5f;
  r.Render({Label("under the cover"), cover});
  EXPECT_EQ(r.CachedTextureCount(), 2u);
  DrawCommand shorter = Halves(0, 0, 540, 900);
  r.Render({Label("beside it"), shorter});
  r.Render({Label("beside it"), shorter});
  EXPECT_EQ(r.CachedTextureCount(), 4u);
}

TEST_F(RendererOnSurface, AClipKeepsATextureOnlyForTheFrameOnScreen) {
  ASSERT_NE(renderer_, nullptr);
  SdlRenderer& r = *renderer_;
  for (int loop = 0; loop < 3; ++loop)
    for (int n : {0, 1}) {
      r.Render({TwoFrames(n, 100, 100)});
      EXPECT_EQ(r.CachedTextureCount(), 1u);
      EXPECT_EQ(At(50, 50), n == 0 ? 0xFF0000u : 0x00FF00u) << loop << " " << n;
    }
}

TEST_F(RendererOnSurface, AClipNoLongerDrawnGivesBackItsDecodedFramesSoon) {
  ASSERT_NE(renderer_, nullptr);
  DrawCommand clip = TwoFrames(1, 100, 100);  // past the first: every frame decoded
  renderer_->Render({clip, Label("kept")});
  EXPECT_TRUE(SdlClipLoader::Decoded(clip.clip));
  for (uint64_t i = 0; i < SdlRenderer::kClipIdleFrames; ++i) renderer_->Render({Label("kept")});
  EXPECT_TRUE(SdlClipLoader::Decoded(clip.clip)) << "not at once: a clip may be off for a frame";
  renderer_->Render({Label("kept")});
  EXPECT_FALSE(SdlClipLoader::Decoded(clip.clip));
  EXPECT_EQ(renderer_->CachedTextureCount(), 1u);  // the label; the clip's frame went with it
  renderer_->Render({clip});                       // drawn again: decoded again
  EXPECT_EQ(At(50, 50), 0x00FF00u);
}

TEST_F(RendererOnSurface, AClipsFirstFramePreparedAheadWaitsForItsScene) {
  ASSERT_NE(renderer_, nullptr);
  renderer_->Prepare(TwoFrames(0, 100, 100), false);  // a panel's clip, made ready while a loading screen shows
  for (uint64_t i = 0; i <= SdlRenderer::kClipIdleFrames + 1; ++i) renderer_->Render({Label("loading")});
  EXPECT_EQ(renderer_->CachedTextureCount(), 2u);  // the label and the clip's first frame
}

TEST_F(RendererOnSurface, AnOpaqueClipOverTheWholeOutputHidesWhatIsUnderIt) {
  ASSERT_NE(renderer_, nullptr);
  renderer_->Render({Halves(0, 0, 540, 960), Label("under the clip"), TwoFrames(0, 540, 960)});
  EXPECT_EQ(renderer_->CachedTextureCount(), 1u);  // only the clip's frame was made
  EXPECT_EQ(At(10, 10), 0xFF0000u);
  EXPECT_EQ(At(530, 950), 0xFF0000u);
}

TEST(SdlRendererSweep, WhatIsNoLongerDrawnIsGivenBack) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  SoftwareTarget target;
  ASSERT_NE(target.sdl, nullptr);
  {
    SdlRenderer r(target.sdl, assets);
    // Counting labels: each number shown once, as a money label shows them.
    for (int i = 0; i < 200; ++i) r.Render({Label("money " + std::to_string(i)), Label("kept")});
    const size_t busy = r.CachedTextureCount();
    EXPECT_GE(busy, 200u);
    for (uint64_t i = 0; i < SdlRenderer::kIdleFrames + SdlRenderer::kSweepEvery; ++i) r.Render({Label("kept")});
    EXPECT_EQ(r.CachedTextureCount(), 1u);  // only what the recent frames drew
    r.Render({Label("money 3"), Label("kept")});
    EXPECT_EQ(r.CachedTextureCount(), 2u);
  }
}

// A panel's straight middle is kept once and repeated as it is drawn: the same pixels as the
// whole picture, for a fraction of its memory.
TEST(SdlRendererRepeats, APictureWithAStraightMiddleDrawsTheSameFromFarLessMemory) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  struct Case {
    const char* path;
    int x, y, w, h;
    bool flip;
    Color color;
    float fill;
    FillOrigin origin;
  };
  const Color plain{1, 1, 1, 1}, faded{0.6f, 0.8f, 1, 0.5f};
  const std::vector<Case> cases = {
      {"Art/UI/panel.svg", 30, 130, 480, 700, false, plain, 1, FillOrigin::Left},
      {"Art/UI/panel.svg", 15, 400, 510, 112, true, plain, 1, FillOrigin::Left},
      {"Art/UI/panel.svg", 60, 60, 420, 420, false, faded, 1, FillOrigin::Left},
      {"Art/UI/panel.svg", 0, 0, 540, 960, false, plain, 0.37f, FillOrigin::Left},
      {"Art/UI/panel.svg", 20, 300, 500, 300, true, plain, 0.61f, FillOrigin::Left},
      {"Art/UI/panel.svg", 40, 200, 460, 500, false, faded, 0.45f, FillOrigin::Bottom},
      {"Art/UI/status_panel.svg", 27, 480, 486, 84, false, plain, 1, FillOrigin::Left},
      {"Art/UI/hint_panel.svg", -40, 20, 300, 50, false, plain, 1, FillOrigin::Left},  // off the left edge
      {"Art/UI/hp_bar_bg.svg", 40, 900, 460, 30, false, plain, 0.52f, FillOrigin::Right},
  };
  for (const Case& k : cases) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = assets.GetPicture(k.path);
    c.rect = {static_cast<float>(k.x), static_cast<float>(k.y), static_cast<float>(k.w), static_cast<float>(k.h)};
    c.flipX = k.flip;
    c.color = k.color;
    c.fill = k.fill;
    c.fillOrigin = k.origin;
    std::vector<std::vector<Uint32>> frames;
    std::vector<size_t> bytes;
    for (bool once : {false, true}) {
      SoftwareTarget target;
      ASSERT_NE(target.sdl, nullptr);
      {
        SdlRenderer r(target.sdl, assets);
        r.KeepRepeatsOnce(once);
        r.Render({c});
        bytes.push_back(r.TextureBytes());
      }
      const auto* px = static_cast<const Uint32*>(target.surface->pixels);
      frames.emplace_back(px, px + target.surface->h * target.surface->pitch / 4);
    }
    const std::string name = std::string(k.path) + " " + std::to_string(k.w) + "x" + std::to_string(k.h);
    EXPECT_EQ(bytes[0], static_cast<size_t>(k.w) * k.h * 4) << name;
    EXPECT_LT(bytes[1] * 2, bytes[0]) << name;
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
      if (frames[0][i] != frames[1][i] && !differ++) first = i;
    EXPECT_EQ(differ, 0u) << name << ": first at x " << first % 540 << ", y " << first / 540;
  }
}

// A picture with nothing repeated long enough is kept whole.
TEST(SdlRendererRepeats, APictureWithoutALongRunIsKeptWhole) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  SoftwareTarget target;
  ASSERT_NE(target.sdl, nullptr);
  {
    SdlRenderer r(target.sdl, assets);
    DrawCommand c;
    c.kind = DrawCommand::Kind::Picture;
    c.picture = assets.GetPicture("Art/UI/coin.svg");
    c.rect = {100, 100, 200, 200};
    r.Render({c});
    EXPECT_EQ(r.TextureBytes(), 200u * 200 * 4);
  }
}

}  // namespace
