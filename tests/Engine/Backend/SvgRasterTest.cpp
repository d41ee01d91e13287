// Large SVG pictures rasterised in bands on worker threads must look like one raster, and the
// root reading that decides when bands are safe must refuse what it cannot vouch for.
#include "Engine/Backend/Sdl/SvgRaster.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Backend/Sdl/OffscreenRenderer.h"

namespace {

using namespace Engine;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string EngineData() { return (std::filesystem::path(RINGFIGHT_TEST_DATA) / "Engine").string(); }
std::string ArtFile(const char* name) { return (std::filesystem::path(EngineData()) / "Art" / name).string(); }

// Two rasters of one drawing at one size: a band starts its edges afresh where the whole raster
// has stepped them down from the top, so an edge pixel may take the next antialiasing level (a
// fifth of the edge's contrast at most); a band in the wrong place moves whole edges.
void ExpectSameDrawing(SDL_Surface* a, SDL_Surface* b) {
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  int worst = 0, off = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int d = 0;
      for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(pa[4 * x + c] - pb[4 * x + c]));
      worst = std::max(worst, d);
      off += d > 3;
    }
  }
  EXPECT_LE(worst, 255 / 5 + 3);
  EXPECT_LE(off, a->w * a->h / 200) << "more than 0.5% of the pixels differ";
}

// SDL_image's own raster of the whole drawing, as ARGB8888.
SDL_Surface* WholeRaster(const std::string& svg, int w, int h) {
  SDL_Surface* s = Svg::Raster(svg, w, h);
  if (!s) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return argb;
}

struct RootCase {
  const char* svg;
  bool sized;
  float width, height;
  bool bandable;
};

class ReadRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(ReadRoot, SizeAndBandsAsSdlImageWouldDrawThem) {
  const RootCase& c = GetParam();
  Svg::Root root = Svg::ReadRoot(c.svg);
  EXPECT_EQ(root.sized, c.sized);
  if (c.sized) {
    EXPECT_FLOAT_EQ(root.width, c.width);
    EXPECT_FLOAT_EQ(root.height, c.height);
  }
  EXPECT_EQ(root.bandable, c.bandable);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, ReadRoot,
    ::testing::Values(
        RootCase{R"(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="960" viewBox="0 0 540 960"><rect/></svg>)", true, 540, 960, true},
        RootCase{"<?xml version=\"1.0\"?>\n<svg width='64px' height='32px'><rect/></svg>", true, 64, 32, true},
        RootCase{R"(<svg viewBox="10,20 100,50"><rect/></svg>)", true, 100, 50, true},
        // A viewBox of another shape is centred with margins that a band would not reproduce.
        RootCase{R"(<svg width="100" height="100" viewBox="0 0 200 100"><rect/></svg>)", true, 100, 100, false},
        RootCase{R"(<svg width="10cm" height="5cm"><rect/></svg>)", false, 0, 0, false},
        RootCase{R"(<svg><rect width="10" height="10"/></svg>)", false, 0, 0, false},
        RootCase{R"(<!-- <svg width="1" height="1"> --><svg width="9" height="9"></svg>)", false, 0, 0, false},
        RootCase{"not an svg picture", false, 0, 0, false},
        RootCase{R"(<svg width="50" height="80"><rect width="50" height="50%"/></svg>)", true, 50, 80, false},
        RootCase{R"(<svg width="50" height="80"><linearGradient id="g" x2="0%" y2="100%"><stop offset="50%"/></linearGradient></svg>)",
                 true, 50, 80, true},
        RootCase{R"(<svg width="50" height="80"><linearGradient id="g" gradientUnits="userSpaceOnUse"/></svg>)", true, 50, 80, false},
        RootCase{R"(<svg width="50" height="80" preserveAspectRatio="none"><rect/></svg>)", true, 50, 80, false},
        RootCase{R"(<svg width="50" height="80"><svg width="10" height="10"/></svg>)", true, 50, 80, false}));

TEST(SvgRaster, PlannedBoxIsWhatSdlImageMakesAndCoversTheRectangle) {
  std::string button = ReadFile(ArtFile("halves.svg"));  // 64 x 64
  Svg::Root root = Svg::ReadRoot(button);
  ASSERT_TRUE(root.sized);
  const int sizes[][2] = {{64, 64}, {300, 90}, {90, 300}, {333, 97}, {1, 500}, {120, 60}};
  for (auto [w, h] : sizes) {
    Svg::Plan plan;
    ASSERT_TRUE(Svg::PlanCover(root, w, h, plan)) << w << "x" << h;
    EXPECT_GE(plan.outW, w);
    EXPECT_GE(plan.outH, h);
    SDL_Surface* s = Svg::Raster(button, plan.boxW, plan.boxH);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, plan.outW) << w << "x" << h;
    EXPECT_EQ(s->h, plan.outH) << w << "x" << h;
    SDL_FreeSurface(s);
  }
}

TEST(SvgRaster, BandsMatchOneRaster) {
  std::string svg = ReadFile(ArtFile("bands.svg"));
  Svg::Root root = Svg::ReadRoot(svg);
  ASSERT_TRUE(root.bandable);
  Svg::Plan plan;
  ASSERT_TRUE(Svg::PlanCover(root, 405, 720, plan));
  SDL_Surface* whole = WholeRaster(svg, plan.boxW, plan.boxH);
  ASSERT_NE(whole, nullptr);
  SDL_Surface* banded = SDL_CreateRGBSurfaceWithFormat(0, plan.outW, plan.outH, 32, SDL_PIXELFORMAT_ARGB8888);
  const int bands = 7;  // rows that are no multiple of the drawing's units
  for (int b = 0; b < bands; ++b)
    ASSERT_TRUE(Svg::RasterRows(svg, root, plan, plan.outH * b / bands, plan.outH * (b + 1) / bands, banded)) << "band " << b;
  ExpectSameDrawing(whole, banded);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(banded);

  // A drawing that cannot be banded is refused band by band, not drawn wrong.
  std::string percent = R"(<svg width="50" height="80"><rect width="50" height="50%" fill="#ff0000"/></svg>)";
  Svg::Root unsafe = Svg::ReadRoot(percent);
  ASSERT_TRUE(Svg::PlanCover(unsafe, 50, 80, plan));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, plan.outW, plan.outH, 32, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_FALSE(Svg::RasterRows(percent, unsafe, plan, 0, 40, out));
  EXPECT_TRUE(Svg::RasterRows(percent, unsafe, plan, 0, 80, out));
  SDL_FreeSurface(out);
}

// What the renderer draws for one picture in a 540 x 960 frame.
SDL_Surface* DrawnAlone(AssetStore& assets, const std::string& picture, Rect rect, bool flip = false) {
  OffscreenRenderer renderer(assets, 540, 960);
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Picture;
  cmd.picture = assets.GetPicture(picture);
  cmd.rect = rect;
  cmd.flipX = flip;
  renderer.Render({cmd});
  return SDL_DuplicateSurface(renderer.Surface());
}

Uint32 RgbAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
}

TEST(SvgRaster, RendererDrawsLargeNewPicturesLikeOneRaster) {
  AssetStore assets(EngineData());
  SDL_Surface* drawn = DrawnAlone(assets, "Art/bands.svg", {0, 0, 540, 960});  // opaque: the frame is the raster
  SDL_Surface* whole = WholeRaster(ReadFile(ArtFile("bands.svg")), 540, 960);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->w, 540);
  ASSERT_EQ(whole->h, 960);
  ExpectSameDrawing(whole, drawn);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(drawn);

  // Mirrored and of another shape than the drawing: still covers its rectangle, still mirrored.
  SDL_Surface* halves = DrawnAlone(assets, "Art/halves.svg", {20, 100, 500, 300}, true);
  EXPECT_EQ(RgbAt(halves, 22, 102), 0x0000FFu);    // blue on the left
  EXPECT_EQ(RgbAt(halves, 517, 397), 0xFF0000u);   // red on the right
  EXPECT_NE(RgbAt(halves, 10, 102), 0x0000FFu);    // nothing outside
  EXPECT_NE(RgbAt(halves, 517, 403), 0xFF0000u);
  SDL_FreeSurface(halves);
}

}  // namespace
