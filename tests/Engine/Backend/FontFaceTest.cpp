// The labels' face: lines broken and aligned as labels always were, the same pixels from the cut
// as from the full font, and a damaged font file refused or drawn around, never read outside.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/FontFace.h"
#include "Engine/Log.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

using namespace Engine;

const std::string kCut = std::string(RINGFIGHT_BUILD_DIR) + "/Fonts/ringfight.ttf";
const std::string kFull = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr SDL_Color kWhite{255, 255, 255, 255};

struct Surface {
  SDL_Surface* s;
  explicit Surface(SDL_Surface* surface) : s(surface) {}
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  Uint32 At(int x, int y) const {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  }
  // The leftmost and rightmost columns with ink in rows [top, bottom).
  std::pair<int, int> InkColumns(int top, int bottom) const {
    int lo = s->w, hi = -1;
    for (int y = top; y < bottom && y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if ((At(x, y) >> 24) > 127) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
  }
};

class FontFaces : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kCut)) GTEST_SKIP() << "built without the cut font (no fontTools)";
    ASSERT_TRUE(cut_.Open());
    cut_.Size("你", 24, oneW_, lineH_);
  }
  FontFace cut_{kCut, 0};
  int oneW_ = 0, lineH_ = 0;  // one Chinese character at 24 px
};

TEST_F(FontFaces, LinesBreakAtSpacesAndLineBreaksAndBetweenChineseCharacters) {
  struct Case {
    std::string text;
    int wrap;  // in widths of one Chinese character; 0: line breaks only
    int lines;
  } cases[] = {
      {"你好世界你好世界", 3, 3},     // 3 + 3 + 2, cut between characters
      {"你好 世界你好", 4, 2},        // the space is where the line is cut
      {"你好\n世界", 0, 2},           // a line break is always a new line
      {"你好\n\n世界", 0, 3},         // an empty line between
      {"你好世界", 8, 1},             // fits
      {"aaaa bbbb cccc dddd", 5, 2},  // words kept whole
  };
  for (const Case& c : cases) {
    Surface s(cut_.RenderWrapped(c.text, 24, kWhite, c.wrap ? c.wrap * oneW_ + 2 : 0, TextAlign::Left));
    ASSERT_TRUE(s.s) << c.text;
    int lines = 1 + (s.s->h - lineH_ + lineH_ / 2) / lineH_;
    EXPECT_EQ(lines, c.lines) << c.text;
    if (c.wrap) {
      EXPECT_LE(s.s->w, c.wrap * oneW_ + 2) << c.text;
    }
  }
}

// Where the lines of a label are cut, as text: a number stays whole, no line starts with closing
// punctuation, and a sentence's last character never hangs alone on a line of its own.
TEST_F(FontFaces, ALineIsNeverCutInsideANumberBeforePunctuationOrBeforeALastCharacterAlone) {
  struct Case {
    std::string text;
    int wrap;  // in widths of one Chinese character
    std::vector<std::string> lines;
  } cases[] = {
      {"定点骰子：使用后向前走2格", 11, {"定点骰子：使用后向前走", "2格"}},  // not "...走2" / "格"
      {"你好世界你好世界你", 4, {"你好世界", "你好世", "界你"}},             // the last one takes one along
      {"攻击力乘以1.5倍", 6, {"攻击力乘以", "1.5倍"}},                       // 1.5 goes down whole
      {"伤害提高100%，持续", 6, {"伤害提高", "100%，持续"}},                 // the number and its sign
      {"你好世界，再见", 4, {"你好世", "界，再见"}},                         // the comma takes 界 along
      {"你好世界你好", 6, {"你好世界你好"}},                                 // fits: no cut at all
      {"12345678901234", 3, {}},  // a number longer than the line is still cut (checked below)
  };
  for (const Case& c : cases) {
    const auto lines = cut_.Lines(c.text, 24, c.wrap * oneW_ + 2);
    std::vector<std::string> got;
    for (const auto& [from, to] : lines) got.push_back(c.text.substr(from, to - from));
    if (c.lines.empty()) {
      EXPECT_GT(got.size(), 1u) << c.text;
      std::string joined;
      for (const auto& l : got) joined += l;
      EXPECT_EQ(joined, c.text);
    } else {
      EXPECT_EQ(got, c.lines) << c.text;
    }
  }
}

TEST_F(FontFaces, EachLineIsAlignedWithinTheLabel) {
  const std::string text = "你好世界\n你";
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    Surface s(cut_.RenderWrapped(text, 24, kWhite, 0, align));
    ASSERT_TRUE(s.s);
    EXPECT_NEAR(s.s->w, 4 * oneW_, 2);  // the widest line, not the line break
    const auto [lo, hi] = s.InkColumns(lineH_, s.s->h);
    const int middle = (lo + hi) / 2;
    if (align == TextAlign::Left) {
      EXPECT_LT(hi, oneW_ + 1);
    } else if (align == TextAlign::Center) {
      EXPECT_NEAR(middle, s.s->w / 2, 2);
    } else {
      EXPECT_GT(lo, s.s->w - oneW_ - 1);
    }
  }
}

TEST_F(FontFaces, TheCutDrawsEveryTextOfTheEnglishTableAsTheFullFontDoes) {
  FontFace full(kFull, 0);
  ASSERT_TRUE(full.Open());
  std::ifstream in(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt");
  int texts = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    for (const std::string& text : {line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)}) {
      if (text.empty()) continue;
      ++texts;
      Surface a(cut_.RenderWrapped(text, 20, SDL_Color{250, 200, 40, 255}, 300, TextAlign::Center));
      Surface b(full.RenderWrapped(text, 20, SDL_Color{250, 200, 40, 255}, 300, TextAlign::Center));
      ASSERT_TRUE(a.s && b.s) << text;
      ASSERT_EQ(a.s->w, b.s->w) << text;
      ASSERT_EQ(a.s->h, b.s->h) << text;
      bool same = true;
      for (int y = 0; y < a.s->h && same; ++y)
        same = std::memcmp(static_cast<Uint8*>(a.s->pixels) + y * a.s->pitch,
                           static_cast<Uint8*>(b.s->pixels) + y * b.s->pitch, 4 * a.s->w) == 0;
      EXPECT_TRUE(same) << text;
    }
  }
  EXPECT_GT(texts, 100);
}

// Big-endian fields of the font file under test.
uint32_t Get32(const std::vector<unsigned char>& d, size_t at) {
  return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}
void Put16(std::vector<unsigned char>& d, size_t at, uint32_t v) {
  d[at] = static_cast<unsigned char>(v >> 8);
  d[at + 1] = static_cast<unsigned char>(v);
}
void Put32(std::vector<unsigned char>& d, size_t at, uint32_t v) {
  Put16(d, at, v >> 16);
  Put16(d, at + 2, v & 0xFFFF);
}
// The directory entry of a table (its tag at the returned offset, then checksum, offset, length).
size_t Entry(const std::vector<unsigned char>& d, const char* tag) {
  const size_t count = size_t{d[4]} << 8 | d[5];
  for (size_t i = 0; i < count; ++i)
    if (std::memcmp(&d[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
  return 0;
}
// Glyph i's outline at `first` + i * `step` in glyf, in the short or long location format.
void EveryGlyphAt(std::vector<unsigned char>& d, uint32_t first, uint32_t step) {
  const uint32_t head = Get32(d, Entry(d, "head") + 8), loca = Get32(d, Entry(d, "loca") + 8);
  const uint32_t length = Get32(d, Entry(d, "loca") + 12);
  const bool wide = d[head + 51] == 1;
  uint32_t offset = first;
  for (uint32_t at = loca; at + (wide ? 4 : 2) <= loca + length; at += wide ? 4 : 2, offset += step)
    wide ? Put32(d, at, offset) : Put16(d, at, std::min<uint32_t>(offset, 0x1FFFE) / 2);
}

// Glyph i's outline: [from, to) in glyf.
std::pair<uint32_t, uint32_t> GlyphAt(const std::vector<unsigned char>& d, int glyph) {
  const uint32_t head = Get32(d, Entry(d, "head") + 8), loca = Get32(d, Entry(d, "loca") + 8);
  if (d[head + 51] == 1) return {Get32(d, loca + 4 * glyph), Get32(d, loca + 4 * glyph + 4)};
  auto at = [&](size_t i) { return 2 * (uint32_t{d[i]} << 8 | d[i + 1]); };
  return {at(loca + 2 * glyph), at(loca + 2 * glyph + 2)};
}

TEST_F(FontFaces, AChainOfCompositeGlyphsDrawnOneByOneNestsNoDeeperThanTheLimit) {
  // The letters' glyphs, each but the first made a composite of the one before: "B" of "A", "C"
  // of "B", and so on. Drawn in order, each is first met with the one before already read.
  const std::string read = TestKit::ReadBytes(kCut);
  std::vector<unsigned char> d(read.begin(), read.end());
  stbtt_fontinfo info;
  ASSERT_TRUE(stbtt_InitFont(&info, d.data(), 0));
  const std::string letters = "ABCDEFGHIJKL";
  const uint32_t glyf = Get32(d, Entry(d, "glyf") + 8);
  for (size_t i = 1; i < letters.size(); ++i) {
    const int glyph = stbtt_FindGlyphIndex(&info, letters[i]);
    const auto [from, to] = GlyphAt(d, glyph);
    ASSERT_GE(to - from, 16u) << letters[i];
    const size_t at = glyf + from;
    Put16(d, at, 0xFFFF);       // a composite
    Put16(d, at + 10, 0x0002);  // offsets as bytes, the last component
    Put16(d, at + 12, static_cast<uint32_t>(stbtt_FindGlyphIndex(&info, letters[i - 1])));
    d[at + 14] = d[at + 15] = 0;
  }
  const std::string file = ::testing::TempDir() + "/chained.ttf";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), d.size());
  FontFace face(file, 0);
  ASSERT_TRUE(face.Open());
  for (size_t i = 0; i < letters.size(); ++i) {
    Surface s(face.Render(letters.substr(i, 1), 24, kWhite));
    ASSERT_TRUE(s.s);
    const bool inked = s.InkColumns(0, s.s->h).second >= 0;
    // "A" is drawn, and "B" to "G" over one to six levels of components; below that, nothing.
    EXPECT_EQ(inked, i <= 6) << letters[i];
  }
}

TEST_F(FontFaces, ADamagedFontIsRefusedOrDrawnAroundWithoutReadingOutsideIt) {
  const std::string read = TestKit::ReadBytes(kCut);
  const std::vector<unsigned char> good(read.begin(), read.end());
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
    bool opens;
  } cases[] = {
      {"empty", [](auto& d) { d.clear(); }, false},
      {"cut to its directory", [](auto& d) { d.resize(40); }, false},
      {"cut in half", [](auto& d) { d.resize(d.size() / 2); }, false},
      {"noise",
       [](auto& d) {
         for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<unsigned char>(i * 131 + 7);
       },
       false},
      {"a table past the end", [](auto& d) { Put32(d, Entry(d, "cmap") + 8, static_cast<uint32_t>(d.size()) - 2); },
       false},
      {"a huge table count", [](auto& d) { Put16(d, 4, 0xFFFF); }, false},
      {"no glyph widths", [](auto& d) { Put16(d, Get32(d, Entry(d, "hhea") + 8) + 34, 0); }, false},
      {"glyphs past the outlines", [](auto& d) { EveryGlyphAt(d, Get32(d, Entry(d, "glyf") + 12) - 20, 40); }, true},
      {"a glyph ending in a lone point off the curve",
       [](auto& d) {
         stbtt_fontinfo info;
         stbtt_InitFont(&info, d.data(), 0);
         const size_t at = Get32(d, Entry(d, "glyf") + 8) + GlyphAt(d, stbtt_FindGlyphIndex(&info, 'R')).first;
         Put16(d, at, 1);       // one contour
         Put16(d, at + 10, 0);  // of one point
         Put16(d, at + 12, 0);  // no instructions
         d[at + 14] = 0;        // off the curve, its x and y in two bytes each
       },
       true},
      {"every glyph made of itself",
       [](auto& d) {
         // Glyph i at 16 * i, and every one a composite of glyph 1, itself included.
         const uint32_t glyf = Get32(d, Entry(d, "glyf") + 8);
         for (uint32_t at = glyf; at + 16 <= glyf + 16 * 64; at += 16) {
           Put16(d, at, 0xFFFF);       // a composite
           Put16(d, at + 10, 0x0002);  // offsets as bytes, the last component
           Put16(d, at + 12, 1);
         }
         EveryGlyphAt(d, 0, 16);
       },
       true},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = good;
    c.damage(bytes);
    const std::string file = ::testing::TempDir() + "/damaged.ttf";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int warnings = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    FontFace face(file, 0);
    const bool opens = face.Open();
    EXPECT_EQ(opens, c.opens) << c.what;
    if (!c.opens) {
      EXPECT_FALSE(face.Open()) << c.what;                   // refused once, and said once
      EXPECT_EQ(warnings, bytes.empty() ? 0 : 1) << c.what;  // a file that cannot be read is the caller's to tell
    }
    // Drawing a damaged face gives a blank label or none; it never reads past the file.
    Surface s(face.RenderWrapped("你好世界 Ring Fight", 24, kWhite, 60, TextAlign::Center));
    Log::SetSink({});
  }
  FontFace missing(::testing::TempDir() + "/no-such-font.ttf", 0);
  EXPECT_FALSE(missing.Open());
}

}  // namespace
