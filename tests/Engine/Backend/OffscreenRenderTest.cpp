// The SDL renderer as the headless backend uses it: real scenes drawn offscreen, read back as PNG.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace {

using namespace Engine;

// The channels are signed ints so that two colours can be subtracted and passed to std::abs
// without wrapping below zero.
struct Rgb {
  int r, g, b;
};

// The process id keeps test processes running side by side from writing one another's files.
// Within a process the same name gives the same path, so a file has to be read back and removed
// before the next shot.
std::string TempPng(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("rf_offscreen_" + std::to_string(getpid()) + "_" + name + ".png"))
      .string();
}

// A PNG read back from disk, so the test sees what a player's screenshot would.
class Png {
 public:
  // A file that cannot be loaded leaves s_ null, so a test asserts Ok() before it reads a size or
  // a pixel.
  explicit Png(const std::string& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      // At() takes channels out by fixed shifts, which hold only for this format; the loaded PNG
      // may come in another one.
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() { SDL_FreeSurface(s_); }
  bool Ok() const { return s_ != nullptr; }
  int W() const { return s_->w; }
  int H() const { return s_->h; }
  // There is no bounds check: x and y must lie inside the image. The row is found in bytes,
  // because the pitch may be larger than four times the width, and only then indexed as 32-bit
  // pixels. 0xFFE64D1A gives 230, 77, 26.
  Rgb At(int x, int y) const {
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s_->pixels) + y * s_->pitch)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Near-white pixels in [x0, x1) x [y0, y1), clipped to the image.
  int WhiteIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(H(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(W(), x1); ++x) {
        Rgb c = At(x, y);
        // All three channels must be bright, so the orange box (green 77) and the dark background
        // do not count. The comparison adds 1 or 0.
        n += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return n;
  }
  // Bounding box of the near-white pixels: {minX, minY, maxX, maxY}, or all -1.
  std::vector<int> WhiteBox() const {
    std::vector<int> box{-1, -1, -1, -1};
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x) {
        Rgb c = At(x, y);
        if (!(c.r > 200 && c.g > 200 && c.b > 200)) continue;
        // Rows are scanned from top to bottom, so the first hit settles minY and the latest hit is
        // maxY. Columns start again on each row, so both x bounds have to be compared. The maxima
        // are inclusive.
        if (box[0] < 0 || x < box[0]) box[0] = x;
        if (box[1] < 0) box[1] = y;
        box[2] = std::max(box[2], x);
        box[3] = y;
      }
    return box;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

// A macro rather than a function, so that a failure is reported at the line of the test. The
// actual colour is evaluated once, into a_; the expected channels are evaluated again for the
// message, so they must have no side effects. The margin of 3 per channel absorbs rounding in
// scaling and blending.
#define EXPECT_RGB_NEAR(actual, er, eg, eb)                                                                \
  do {                                                                                                     \
    Rgb a_ = (actual);                                                                                     \
    EXPECT_TRUE(std::abs(a_.r - (er)) <= 3 && std::abs(a_.g - (eg)) <= 3 && std::abs(a_.b - (eb)) <= 3)    \
        << "got " << a_.r << "," << a_.g << "," << a_.b << " want " << (er) << "," << (eg) << "," << (eb); \
  } while (0)

// The renderer's default clear colour, {0.06, 0.07, 0.13}.
constexpr Rgb kBackground{15, 18, 33};
// The pixel checks repeat these bytes as literals, so a change here has to be made there too.
const Color kBoxColor = Color::FromBytes(230, 77, 26);

// A canvas with an orange box and a white label, built as a scene would be.
class SceneRender : public ::testing::Test {
 protected:
  // Positions are centres: the box covers 170..370 x 250..350 and the label 20..520 x 560..640.
  // The expected pixels in the tests are worked out from these.
  SceneRender() : assets_(RINGFIGHT_ASSET_DIR), game_(assets_, store_, media_) {
    media_.SetGame(&game_);
    game_.RegisterScene(0, [](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("Canvas", nullptr, Space::Canvas);
      SceneObject* box = scene.CreateObject("Box", canvas);
      box->size = {200, 100};
      box->localPosition = {270, 300, 0};
      auto* image = box->AddComponent<Image>();
      // The box has no picture, and the tests expect a plain rectangle of its colour in its place.
      image->solidWhenEmpty = true;
      image->color = kBoxColor;
      SceneObject* title = scene.CreateObject("Title", canvas);
      title->size = {500, 80};
      title->localPosition = {270, 600, 0};
      auto* label = title->AddComponent<TextLabel>();
      label->text = "Ring Fight 该格子无法升级";
      label->color = {1, 1, 1, 1};
      label->fontSize = 32;
    });
    game_.LoadScene(0);
  }

  // The viewport is set before the step, so the frame is laid out for the size that is then drawn.
  // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value;
  // after a failed render the caller's Ok() check stops the test.
  Png Shoot(int width, int height, const std::string& name) {
    game_.GetViewport().width = width;
    game_.GetViewport().height = height;
    HeadlessRunner runner(game_);
    runner.Step();
    std::string file = TempPng(name);
    EXPECT_TRUE(runner.RenderToPng(file));
    Png png(file);
    std::filesystem::remove(file);
    return png;
  }

  // Game is built from references to the three members above it, so it is declared last: built
  // after them and destroyed before them.
  AssetStore assets_;
  MemoryKeyValueStore store_;
  HeadlessMedia media_;
  Game game_;
};

TEST_F(SceneRender, DrawsImageAndTextWhereTheSceneSays) {
  Png png = Shoot(540, 960, "scene");
  ASSERT_TRUE(png.Ok());
  ASSERT_EQ(png.W(), 540);
  ASSERT_EQ(png.H(), 960);
  EXPECT_RGB_NEAR(png.At(270, 300), 230, 77, 26);
  EXPECT_RGB_NEAR(png.At(165, 300), kBackground.r, kBackground.g, kBackground.b);  // just left of the box
  // The label rectangle is 20..520 x 560..640; 32 px glyphs of 16 characters leave plenty of ink.
  EXPECT_GT(png.WhiteIn(20, 560, 520, 640), 800);
  // The strip between the box and the label, then the one below the label: text drawn too high,
  // too low or on a second line would leave white here.
  EXPECT_EQ(png.WhiteIn(0, 480, 540, 555), 0);
  EXPECT_EQ(png.WhiteIn(0, 645, 540, 960), 0);
}

struct LetterboxCase {
  int width, height;
  int boxX, boxY;        // where the box's centre lands in the window
  int barX, barY;        // a pixel in a bar
  int canvasX, canvasY;  // a pixel of the canvas outside the box
};

class Letterbox : public SceneRender, public ::testing::WithParamInterface<LetterboxCase> {};

// Bars are pure black while the canvas is cleared to kBackground, so a bar of the wrong width
// shows up as the wrong one of two dark colours.
TEST_P(Letterbox, CentresTheCanvasBetweenBlackBars) {
  const LetterboxCase& c = GetParam();
  Png png = Shoot(c.width, c.height, "letterbox");
  ASSERT_TRUE(png.Ok());
  EXPECT_RGB_NEAR(png.At(c.boxX, c.boxY), 230, 77, 26);
  EXPECT_RGB_NEAR(png.At(c.barX, c.barY), 0, 0, 0);
  EXPECT_RGB_NEAR(png.At(c.canvasX, c.canvasY), kBackground.r, kBackground.g, kBackground.b);
}

// The 540x960 canvas is scaled by the smaller of the two ratios and centred. At 1200x1920 the
// ratios are 2.22 and 2, so it is 1080 wide with bars of 60: the box's centre lands at 60 + 2 *
// 270 = 600, and x = 55 and 65 lie on either side of the bar's edge. The other two sizes give bars
// of 270 and 120.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Letterbox,
    ::testing::Values(LetterboxCase{1080, 960, 540, 300, 265, 480, 275, 900},    // bars left and right
                      LetterboxCase{540, 1200, 270, 420, 270, 115, 270, 125},    // bars above and below
                      LetterboxCase{1200, 1920, 600, 600, 55, 960, 65, 1800}));  // 2x, bars at the sides

class Offscreen : public ::testing::Test {
 protected:
  Offscreen() : assets_(std::string(RINGFIGHT_TEST_DATA) + "/Engine") {}

  // The two colours show which part of the picture landed at a pixel, so mirroring, stretching and
  // cutting can be told apart.
  DrawCommand Halves(Rect rect) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Picture;
    cmd.picture = assets_.GetPicture("Art/halves.svg");  // left half red, right half blue
    cmd.rect = rect;
    return cmd;
  }
  // The colour is left at the command's default, which the tests that look for white pixels rely
  // on.
  static DrawCommand Text(std::string text, Rect rect, TextAlign align = TextAlign::Center) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = std::move(text);
    cmd.rect = rect;
    cmd.fontPixels = 32;
    cmd.align = align;
    return cmd;
  }
  // Each call makes a new renderer, so no texture or label from an earlier draw can affect the
  // result.
  Png Draw(const DrawList& list, int width = 540, int height = 960) {
    OffscreenRenderer renderer(assets_, width, height);
    std::string file = TempPng("offscreen");
    EXPECT_TRUE(renderer.RenderToPng(list, file));
    Png png(file);
    std::filesystem::remove(file);
    return png;
  }

  AssetStore assets_;
};

TEST_F(Offscreen, PictureFillsItsRectangleMirroredAndTinted) {
  // 120x60 is not the drawing's square shape: it must still cover the whole rectangle.
  DrawCommand plain = Halves({100, 100, 120, 60});
  DrawCommand mirrored = Halves({100, 300, 120, 60});
  mirrored.flipX = true;
  DrawCommand faded = Halves({100, 500, 120, 60});
  faded.color = {1, 1, 1, 0.5f};
  Png png = Draw({plain, mirrored, faded});
  ASSERT_TRUE(png.Ok());
  // Points close to two opposite corners of 100..220 x 100..160. A picture kept square would be 60
  // wide and could not reach both.
  EXPECT_RGB_NEAR(png.At(102, 102), 255, 0, 0);
  EXPECT_RGB_NEAR(png.At(217, 157), 0, 0, 255);
  EXPECT_RGB_NEAR(png.At(98, 130), kBackground.r, kBackground.g, kBackground.b);
  EXPECT_RGB_NEAR(png.At(130, 330), 0, 0, 255);
  EXPECT_RGB_NEAR(png.At(190, 330), 255, 0, 0);
  // Half of red over the background: (255 + 15) / 2 = 135, 18 / 2 = 9, 33 / 2 = 16.
  EXPECT_RGB_NEAR(png.At(130, 530), (255 + kBackground.r) / 2, kBackground.g / 2, kBackground.b / 2);
}

struct FillCase {
  FillOrigin origin;
  int shownX, shownY;  // a pixel that stays, inside the 100x100 picture at 100,100
  Rgb shown;
  int cutX, cutY;      // a pixel that the fill removes
  bool flipX = false;  // a mirrored object mirrors its fill as well
};

class Fill : public Offscreen, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, HalfFillDrawsOnlyTheHalfAtItsOrigin) {
  const FillCase& c = GetParam();
  DrawCommand cmd = Halves({100, 100, 100, 100});
  cmd.fill = 0.5f;
  cmd.fillOrigin = c.origin;
  cmd.flipX = c.flipX;
  Png png = Draw({cmd});
  ASSERT_TRUE(png.Ok());
  EXPECT_RGB_NEAR(png.At(c.shownX, c.shownY), c.shown.r, c.shown.g, c.shown.b);
  EXPECT_RGB_NEAR(png.At(c.cutX, c.cutY), kBackground.r, kBackground.g, kBackground.b);
}

// The picture covers 100..200 both ways, so a half fill ends at 150 and the samples lie 5 pixels
// to either side. In the last case the red left half is mirrored into 150..200, so 155 is red and
// 145 is empty.
INSTANTIATE_TEST_SUITE_P(Origins, Fill,
                         ::testing::Values(FillCase{FillOrigin::Left, 145, 150, {255, 0, 0}, 155, 150},
                                           FillCase{FillOrigin::Right, 155, 150, {0, 0, 255}, 145, 150},
                                           FillCase{FillOrigin::Bottom, 175, 155, {0, 0, 255}, 175, 145},
                                           FillCase{FillOrigin::Top, 125, 145, {255, 0, 0}, 125, 155},
                                           FillCase{FillOrigin::Left, 155, 150, {255, 0, 0}, 145, 150, true}));

TEST_F(Offscreen, SolidHalfFillAndAlphaBlend) {
  DrawCommand solid;
  solid.kind = DrawCommand::Kind::Solid;
  solid.rect = {100, 100, 100, 100};
  solid.color = {0, 1, 0, 1};
  solid.fill = 0.5f;
  DrawCommand glass = solid;
  glass.rect = {100, 300, 100, 100};
  glass.color = {1, 1, 1, 0.5f};
  // The copy brings the half fill with it, which would put the sample at x = 150 on the cut edge.
  glass.fill = 1;
  Png png = Draw({solid, glass});
  ASSERT_TRUE(png.Ok());
  EXPECT_RGB_NEAR(png.At(140, 150), 0, 255, 0);
  EXPECT_RGB_NEAR(png.At(160, 150), kBackground.r, kBackground.g, kBackground.b);
  EXPECT_RGB_NEAR(png.At(150, 350), (255 + kBackground.r) / 2, (255 + kBackground.g) / 2, (255 + kBackground.b) / 2);
}

// The rectangle spans 70..470 x 100..160, with its centre at 270, 130. The margins are needed
// because ink does not fill a glyph's cell: letters have space at their sides, and the g hangs
// below the line.
TEST_F(Offscreen, TextAlignsInItsRectangle) {
  const Rect rect{70, 100, 400, 60};
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    Png png = Draw({Text("Ring", rect, align)});
    ASSERT_TRUE(png.Ok());
    std::vector<int> box = png.WhiteBox();
    ASSERT_GE(box[0], 0) << "nothing drawn";
    EXPECT_GE(box[1], 100);
    EXPECT_LT(box[3], 160);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 130, 6) << "vertically centred";
    if (align == TextAlign::Left) {
      EXPECT_NEAR(box[0], 70, 6);
    } else if (align == TextAlign::Center) {
      EXPECT_NEAR((box[0] + box[2]) / 2.0, 270, 4);
    } else {
      EXPECT_NEAR(box[2], 470, 6);
    }
  }
}

// Both commands carry the same text and size in one frame, so a label image reused for the second
// must still come out red.
TEST_F(Offscreen, OneLabelTakesTheColourOfEachDraw) {
  DrawCommand white = Text("Ring 升级", {70, 100, 400, 60});
  DrawCommand red = Text("Ring 升级", {70, 300, 400, 60});
  red.color = {1, 0, 0, 1};
  Png png = Draw({white, red});
  ASSERT_TRUE(png.Ok());
  EXPECT_GT(png.WhiteIn(70, 100, 470, 160), 100);
  EXPECT_EQ(png.WhiteIn(70, 300, 470, 360), 0);
  int reds = 0;
  for (int y = 300; y < 360; ++y)
    for (int x = 70; x < 470; ++x) {
      Rgb c = png.At(x, y);
      // The limits for green and blue lie above the background's 18 and 33, so softened glyph
      // edges still count as red.
      reds += c.r > 200 && c.g < 40 && c.b < 60;
    }
  EXPECT_GT(reds, 100);
}

// Fourteen Chinese glyphs of about 32 px need some 448 px, more than two lines of 150 can hold.
TEST_F(Offscreen, LongTextWrapsButOneLongWordOverflowsCentred) {
  Png wrapped = Draw({Text("该格子无法升级 该格子无法升级", {195, 300, 150, 300})});
  ASSERT_TRUE(wrapped.Ok());
  std::vector<int> box = wrapped.WhiteBox();
  EXPECT_GE(box[0], 195);
  EXPECT_LE(box[2], 345);
  EXPECT_GT(box[3] - box[1], 2 * 32) << "three lines or more";

  // Left alignment is asked for on purpose: a word wider than its rectangle is expected to spill
  // equally over both sides, around x = 270, instead of starting at 220.
  Png word = Draw({Text("Supercalifragilistic", {220, 300, 100, 60}, TextAlign::Left)});
  ASSERT_TRUE(word.Ok());
  box = word.WhiteBox();
  EXPECT_LT(box[3] - box[1], 40) << "one line";
  EXPECT_LT(box[0], 220);
  EXPECT_GT(box[2], 320);
  EXPECT_NEAR((box[0] + box[2]) / 2.0, 270, 4);
}

TEST_F(Offscreen, ClipFrameDrawsTheChosenFrame) {
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::ClipFrame;
  cmd.clip = assets_.GetClip("Video/two_frames.gif");  // red, then green
  cmd.rect = {100, 100, 80, 80};
  DrawCommand second = cmd;
  // Frames count from zero; the first command leaves the index at its default and is expected to
  // show the red frame.
  second.clipFrame = 1;
  second.rect = {300, 100, 80, 80};
  Png png = Draw({cmd, second});
  ASSERT_TRUE(png.Ok());
  EXPECT_RGB_NEAR(png.At(140, 140), 255, 0, 0);
  EXPECT_RGB_NEAR(png.At(340, 140), 0, 255, 0);
}

TEST_F(Offscreen, APngIsDrawnAndOneStatingAHugeSizeIsRefusedBeforeItIsDecoded) {
  std::vector<std::string> errors;
  // The sink holds a reference to a local vector, so it is reset before the first ASSERT, which
  // could leave the test early.
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Error) errors.emplace_back(line);
  });
  DrawCommand green = Halves({100, 100, 100, 100});
  green.picture = assets_.GetPicture("Art/green.png");
  DrawCommand huge = Halves({300, 100, 100, 100});
  huge.picture = assets_.GetPicture("Art/huge.png");  // 68 bytes that claim 60000x60000 pixels
  // The huge picture is drawn twice to show that its refusal is logged once, not on each draw.
  // Decoded at four bytes a pixel it would take 14.4 GB.
  Png png = Draw({green, huge, huge});
  Log::SetSink({});
  ASSERT_TRUE(png.Ok());
  EXPECT_RGB_NEAR(png.At(150, 150), 0, 255, 0);
  EXPECT_RGB_NEAR(png.At(350, 150), kBackground.r, kBackground.g, kBackground.b);
  ASSERT_EQ(errors.size(), 1u) << "said once";
  EXPECT_NE(errors[0].find("Art/huge.png"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("60000x60000"), std::string::npos) << errors[0];
}

TEST_F(Offscreen, BadPicturesAndSizesAreRefusedWithoutACrash) {
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) warnings.emplace_back(line);
  });
  DrawCommand broken = Halves({100, 100, 100, 100});
  broken.picture = assets_.GetPicture("Art/broken.svg");
  // A sound picture in a rectangle a thousand million pixels wide: here the size asked for is the
  // problem, not the file.
  DrawCommand huge = Halves({0, 0, 1e9f, 50});
  {
    OffscreenRenderer renderer(assets_, 200, 200);
    renderer.Render({broken, huge});
    // The same renderer meets the broken picture again and must not repeat its warning.
    renderer.Render({broken});
  }
  OffscreenRenderer nothing(assets_, 0, 0);
  EXPECT_FALSE(nothing.RenderToPng({broken}, TempPng("none")));
  Log::SetSink({});
  // Only lines that name broken.svg are counted, so a warning about the huge rectangle does not
  // matter. The count also covers the renderer of size zero, which must add none.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("broken.svg") != std::string::npos; }),
            1);
}

}  // namespace
