// Labels are drawn with the game's own cut of its font; a label with a character the cut lacks
// (a file path in a notice, an error from the system) is drawn with the full font, in real glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"

namespace {

using namespace Engine;

const std::string kCut = std::string(RINGFIGHT_BUILD_DIR) + "/Fonts/ringfight.ttf";

bool IsCut(const std::string& file) {
  std::error_code ec;
  return !file.empty() && std::filesystem::equivalent(file, kCut, ec);
}

// Both columns of the English table: the game's own (Chinese) texts and their English.
std::vector<std::string> TableTexts() {
  std::ifstream in(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt");
  std::vector<std::string> texts;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    texts.push_back(line.substr(0, tab));
    if (tab != std::string::npos) texts.push_back(line.substr(tab + 1));
  }
  return texts;
}

// Pixels of at least half the ink's brightness over the renderer's background.
int Ink(SDL_Surface* s) {
  int n = 0;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
      n += ((p >> 8) & 0xFF) > 136;  // green: 18 in the background, 255 in the ink
    }
  SDL_UnlockSurface(s);
  return n;
}

// The same, for a label made by the font alone (white ink, its coverage in alpha).
int FontInk(const std::string& file, const std::string& text, int pixels) {
  FontFace font(file, 0);
  if (!font.Open()) return -1;
  SDL_Surface* s = font.Render(text, pixels, SDL_Color{255, 255, 255, 255});
  if (!s) return -1;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  int n = 0;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      n += (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x] >> 24) > 127;
  SDL_FreeSurface(argb);
  return n;
}

class LabelFonts : public ::testing::Test {
 protected:
  // The renderer draws labels as the game's window does.
  LabelFonts() : assets_(RINGFIGHT_ASSET_DIR), renderer_(assets_, 540, 960) {}
  void SetUp() override {
    if (!std::filesystem::exists(kCut)) GTEST_SKIP() << "built without the cut font (no fontTools)";
    ASSERT_TRUE(renderer_.Ok());
  }

  // What the renderer draws of a white label at 48 px, counted in ink.
  int DrawnInk(const std::string& text) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = text;
    cmd.rect = {20, 400, 500, 120};
    cmd.fontPixels = 48;
    cmd.color = {1, 1, 1, 1};
    renderer_.Render({cmd});
    return Ink(renderer_.Surface());
  }

  AssetStore assets_;
  OffscreenRenderer renderer_;
};

TEST_F(LabelFonts, EveryTextOfTheTablesIsDrawnFromTheCut) {
  const std::vector<std::string> texts = TableTexts();
  ASSERT_GT(texts.size(), 100u);
  for (const std::string& text : texts) EXPECT_TRUE(IsCut(LabelFontFile(text))) << "\"" << text << "\"";
  // Line breaks and spaces need no glyph of their own.
  EXPECT_TRUE(IsCut(LabelFontFile("你被击败了\n重新开始")));
  EXPECT_TRUE(IsCut(LabelFontFile("Loading: 42%")));
}

TEST_F(LabelFonts, ACharacterOutsideTheCutIsDrawnWithTheFullFont) {
  // A notice quotes the path of the save, which may be anything the player's system allows.
  for (const std::string text :
       {"Ж", "龘", "存档无法使用：/home/иван/.local/share/ringfight/save.db", "bad \xff byte"}) {
    const std::string file = LabelFontFile(text);
    EXPECT_FALSE(file.empty()) << text;
    EXPECT_FALSE(IsCut(file)) << text;
  }
}

TEST_F(LabelFonts, TheFullFontDrawsRealGlyphsWhereTheCutWouldDrawBoxes) {
  const std::string text = "龘Ж";
  const std::string full = LabelFontFile(text);
  ASSERT_FALSE(IsCut(full));
  const int drawn = DrawnInk(text), real = FontInk(full, text, 48), boxes = FontInk(kCut, text, 48);
  ASSERT_GT(real, 0);
  ASSERT_GT(boxes, 0);
  EXPECT_NEAR(drawn, real, real / 10) << "boxes would be " << boxes;
  EXPECT_GT(std::abs(real - boxes), real / 4) << "the full font's glyphs look like the cut's boxes";
  // A label of game text drawn right after is the cut's again, the same as the cut draws it.
  const int game = FontInk(kCut, "胜利", 48);
  EXPECT_NEAR(DrawnInk("胜利"), game, game / 20);
}

}  // namespace
