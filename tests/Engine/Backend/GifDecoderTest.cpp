#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/GifDecoder.h"
#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

using namespace Engine;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0x808080;

// A frame of a GIF written here: its rectangle, colour indices row by row (in display order), and
// what its control block says.
struct FrameSpec {
  int x = 0, y = 0, w = 1, h = 1;
  std::vector<int> pixels;
  int disposal = 0;
  int transparent = -1;
  std::vector<uint32_t> colours;  // its own colour table; empty: the file's
  bool interlaced = false;
  std::vector<int> codes;  // LZW codes as they stand, instead of the pixels (every one 3 bits)
};

void Le16(Bytes& d, int v) {
  d.push_back(static_cast<uint8_t>(v & 0xFF));
  d.push_back(static_cast<uint8_t>(v >> 8));
}

int TableBits(size_t colours) {  // the size field: 2 << bits entries
  int bits = 0;
  while ((2u << bits) < colours) ++bits;
  return bits;
}

void Table(Bytes& d, const std::vector<uint32_t>& colours) {
  for (size_t i = 0; i < (2u << TableBits(colours.size())); ++i) {
    const uint32_t c = i < colours.size() ? colours[i] : 0;
    d.insert(d.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
}

// Codes packed least significant bit first into sub-blocks, after the minimum code size.
void Pack(Bytes& d, int minBits, const std::vector<int>& codes, const std::vector<int>& widths) {
  Bytes packed;
  uint32_t acc = 0;
  int have = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    acc |= static_cast<uint32_t>(codes[i]) << have;
    have += widths[i];
    for (; have >= 8; have -= 8, acc >>= 8) packed.push_back(static_cast<uint8_t>(acc));
  }
  if (have > 0) packed.push_back(static_cast<uint8_t>(acc));
  d.push_back(static_cast<uint8_t>(minBits));
  for (size_t i = 0; i < packed.size(); i += 255) {
    const size_t n = std::min<size_t>(255, packed.size() - i);
    d.push_back(static_cast<uint8_t>(n));
    d.insert(d.end(), packed.begin() + static_cast<long>(i), packed.begin() + static_cast<long>(i + n));
  }
  d.push_back(0);
}

Bytes Gif(int w, int h, const std::vector<uint32_t>& colours, const std::vector<FrameSpec>& frames) {
  Bytes d = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(d, w);
  Le16(d, h);
  d.push_back(colours.empty() ? 0 : static_cast<uint8_t>(0x80 | TableBits(colours.size())));
  d.insert(d.end(), {0, 0});
  if (!colours.empty()) Table(d, colours);
  for (const FrameSpec& f : frames) {
    d.insert(d.end(), {0x21, 0xF9, 4, static_cast<uint8_t>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0)), 5, 0,
                       static_cast<uint8_t>(f.transparent >= 0 ? f.transparent : 0), 0});
    d.push_back(0x2C);
    for (int v : {f.x, f.y, f.w, f.h}) Le16(d, v);
    d.push_back(
        static_cast<uint8_t>((f.colours.empty() ? 0 : 0x80 | TableBits(f.colours.size())) | (f.interlaced ? 0x40 : 0)));
    if (!f.colours.empty()) Table(d, f.colours);
    const int minBits = 2;  // every test table has at most 4 colours
    std::vector<int> codes = f.codes;
    if (codes.empty()) {
      // Uncompressed: a clear code every two pixels, so the code width stays 3 bits.
      std::vector<int> order;
      for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass) {
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int y = f.interlaced ? kStart[pass] : 0; y < f.h; y += f.interlaced ? kStep[pass] : 1)
          for (int x = 0; x < f.w; ++x) order.push_back(f.pixels[static_cast<size_t>(y * f.w + x)]);
      }
      for (size_t i = 0; i < order.size(); ++i) {
        if (i % 2 == 0) codes.push_back(1 << minBits);
        codes.push_back(order[i]);
      }
      codes.push_back((1 << minBits) + 1);
    }
    Pack(d, minBits, codes, std::vector<int>(codes.size(), minBits + 1));
  }
  d.push_back(0x3B);
  return d;
}

std::vector<int> Fill(int n, int index) { return std::vector<int>(static_cast<size_t>(n), index); }

std::string Hex(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "%08x", v);
  return s;
}

::testing::AssertionResult SameAs(const GifDecoder& ours, SDL_Surface* reference) {
  SDL_Surface* ref = SDL_ConvertSurfaceFormat(reference, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!ref) return ::testing::AssertionFailure() << SDL_GetError();
  auto result = ::testing::AssertionSuccess();
  if (ref->w != ours.Width() || ref->h != ours.Height()) result = ::testing::AssertionFailure() << "another size";
  for (int y = 0; y < ref->h && result; ++y)
    for (int x = 0; x < ref->w && result; ++x) {
      const uint32_t a = ours.Canvas()[y * ours.Width() + x];
      const uint32_t b = static_cast<const uint32_t*>(ref->pixels)[y * ref->pitch / 4 + x];
      if (a != b)
        result = ::testing::AssertionFailure() << "at " << x << "," << y << ": " << Hex(a) << ", not " << Hex(b);
    }
  SDL_FreeSurface(ref);
  return result;
}

// Frame by frame what SDL_image makes of the same file: interlaced rows, a frame's own colours,
// its place on the canvas, see-through pixels, and every disposal (over pixels that were drawn).
TEST(GifDecoder, DecodesEachFrameAsSdlImageDoes) {
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"interlaced, with its own colours, at an offset", Gif(5, 11, {kRed, kGreen},
                                                             {{.w = 5, .h = 11, .pixels = Fill(55, 0), .disposal = 1},
                                                              {.x = 1,
                                                               .y = 2,
                                                               .w = 3,
                                                               .h = 9,
                                                               .pixels =
                                                                   [] {
                                                                     std::vector<int> p;
                                                                     for (int i = 0; i < 27; ++i)
                                                                       p.push_back((i / 3 + i % 3) % 4);
                                                                     return p;
                                                                   }(),
                                                               .transparent = 3,
                                                               .colours = {kBlue, kWhite, kGrey, kGreen},
                                                               .interlaced = true}})},
      {"disposals over a first frame with see-through pixels",
       Gif(4, 4, {kRed, kGreen, kBlue, kWhite},
           {{.w = 4,
             .h = 4,
             .pixels =
                 [] {
                   std::vector<int> p = Fill(16, 0);
                   p[0] = p[12] = 3;
                   return p;
                 }(),
             .disposal = 1,
             .transparent = 3},
            {.x = 1, .y = 1, .w = 2, .h = 2, .pixels = {1, 3, 1, 1}, .disposal = 3, .transparent = 3},
            {.x = 2, .y = 2, .w = 2, .h = 2, .pixels = Fill(4, 2), .disposal = 3},
            {.x = 0, .y = 0, .w = 2, .h = 3, .pixels = Fill(6, 1), .disposal = 2},
            {.x = 1, .y = 0, .w = 3, .h = 1, .pixels = {2, 3, 2}, .transparent = 3},
            {.x = 0, .y = 3, .w = 4, .h = 1, .pixels = Fill(4, 3), .disposal = 2, .transparent = 3},
            {.x = 3, .y = 3, .w = 1, .h = 1, .pixels = {1}}})},
  };
  for (const auto& [name, gif] : cases) {
    SCOPED_TRACE(name);
    IMG_Animation* anim = IMG_LoadAnimation_RW(SDL_RWFromConstMem(gif.data(), static_cast<int>(gif.size())), 1);
    ASSERT_NE(anim, nullptr) << SDL_GetError();
    GifDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(gif, error)) << error;
    ASSERT_EQ(d.FrameCount(), anim->count);
    for (int i = 0; i < anim->count; ++i) {
      ASSERT_TRUE(d.Seek(i, error)) << error;
      EXPECT_TRUE(SameAs(d, anim->frames[i])) << "frame " << i;
    }
    ASSERT_TRUE(d.Seek(1, error)) << error;  // back: from the first frame again
    EXPECT_TRUE(SameAs(d, anim->frames[1]));
    IMG_FreeAnimation(anim);
  }
}

// What a frame gives back is what was under it, see-through where nothing was, as a browser
// shows it: SDL_image paints a cleared frame black when the first frame had no see-through pixel,
// and leaves a frame in place where what it covered was see-through.
TEST(GifDecoder, WhatAFrameGivesBackIsSeeThrough) {
  const std::vector<std::pair<Bytes, std::vector<uint32_t>>> cases = {
      // cleared after an opaque frame
      {Gif(2, 1, {kRed, kGreen}, {{.w = 2, .h = 1, .pixels = {0, 0}, .disposal = 2}, {.pixels = {1}}}),
       {0xFF00FF00u, 0}},
      // the first frame put back: the empty canvas
      {Gif(2, 1, {kRed, kGreen}, {{.w = 2, .h = 1, .pixels = {0, 0}, .disposal = 3}, {.pixels = {1}}}),
       {0xFF00FF00u, 0}},
      // put back over a pixel that was see-through
      {Gif(3, 1, {kRed, kGreen, kBlue},
           {{.w = 3, .h = 1, .pixels = {0, 2, 0}, .transparent = 2},
            {.x = 1, .pixels = {1}, .disposal = 3},
            {.pixels = {1}}}),
       {0xFF00FF00u, 0, 0xFFFF0000u}},
  };
  for (const auto& [gif, expected] : cases) {
    GifDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(gif, error)) << error;
    ASSERT_TRUE(d.Seek(d.FrameCount() - 1, error)) << error;
    EXPECT_EQ(std::vector<uint32_t>(d.Canvas(), d.Canvas() + expected.size()), expected);
  }
}

// A frame of no pixels draws nothing and has nothing to give back.
TEST(GifDecoder, AFrameOfNoPixelsChangesNothing) {
  Bytes gif = Gif(
      2, 1, {kRed, kGreen},
      {{.w = 2, .h = 1, .pixels = {0, 0}}, {.x = 2, .w = 0, .disposal = 3}, {.h = 0, .disposal = 2}, {.pixels = {1}}});
  GifDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(gif, error)) << error;
  for (int i = 0; i < d.FrameCount(); ++i) ASSERT_TRUE(d.Seek(i, error)) << i << ": " << error;
  EXPECT_EQ(std::vector<uint32_t>(d.Canvas(), d.Canvas() + 2), (std::vector<uint32_t>{0xFF00FF00u, 0xFFFF0000u}));
}

// A code that repeats the string before with its own first pixel is a code not yet in the table.
TEST(GifDecoder, ACodeDefinedByItsOwnUseIsDecoded) {
  Bytes gif = Gif(3, 1, {kRed, kGreen}, {{.w = 3, .h = 1, .codes = {4, 1, 6, 5}}});
  GifDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(gif, error)) << error;
  ASSERT_TRUE(d.Seek(0, error)) << error;
  for (int x = 0; x < 3; ++x) EXPECT_EQ(d.Canvas()[x], 0xFF00FF00u) << x;
}

TEST(GifDecoder, RefusesADamagedFileWithTheReason) {
  const Bytes good = Gif(4, 1, {kRed, kGreen}, {{.w = 4, .h = 1, .pixels = Fill(4, 1)}});
  auto patched = [&](size_t at, std::vector<uint8_t> with) {
    Bytes d = good;
    std::copy(with.begin(), with.end(), d.begin() + static_cast<long>(at));
    return d;
  };
  const size_t frame = 13 + 6 + 8;  // header, colour table, control block
  Bytes unknownBlock = good;
  unknownBlock.insert(unknownBlock.end() - 1, 0x99);
  struct Case {
    std::string name;
    Bytes gif;
    bool opens;  // the blocks are whole; the fault is in a frame's pixels
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"another kind of file", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, "not a GIF"},
      {"too wide", patched(6, {0x01, 0x20}), false, "canvas of 8193x1"},
      {"no pixels", patched(8, {0, 0}), false, "canvas of 4x0"},
      {"a frame outside the canvas", patched(frame + 1, {1, 0}), false, "outside the canvas"},
      {"no colour table", Gif(4, 1, {}, {{.w = 4, .h = 1, .pixels = Fill(4, 1)}}), false, "no colour table"},
      {"an LZW code size of 0", patched(frame + 10, {0}), false, "code size of 0"},
      {"an LZW code size of 9", patched(frame + 10, {9}), false, "code size of 9"},
      {"an unknown block", unknownBlock, false, "unknown block"},
      {"a table code first", Gif(4, 1, {kRed, kGreen}, {{.w = 4, .h = 1, .codes = {4, 6, 5}}}), true, "bad LZW code"},
      {"a code past the table", Gif(4, 1, {kRed, kGreen}, {{.w = 4, .h = 1, .codes = {4, 0, 7, 5}}}), true,
       "bad LZW code"},
      {"too few pixels", Gif(4, 1, {kRed, kGreen}, {{.w = 4, .h = 1, .codes = {4, 0, 5}}}), true, "end early"},
      {"no end code and too few pixels", Gif(4, 1, {kRed, kGreen}, {{.w = 4, .h = 1, .codes = {4, 0}}}), true,
       "end early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifDecoder d;
    std::string error;
    ASSERT_EQ(d.Open(c.gif, error), c.opens) << error;
    if (c.opens) {
      EXPECT_FALSE(d.Seek(0, error));
      EXPECT_EQ(d.Current(), -1);
    }
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// A file cut anywhere is refused, even where a block ends: frames would be missing.
TEST(GifDecoder, AFileCutAnywhereIsRefused) {
  const Bytes whole = Gif(3, 2, {kRed, kGreen, kBlue},
                          {{.w = 3, .h = 2, .pixels = {0, 1, 2, 2, 1, 0}, .disposal = 1},
                           {.x = 1, .y = 1, .w = 2, .h = 1, .pixels = {1, 1}, .disposal = 2},
                           {.x = 0, .y = 0, .w = 1, .h = 2, .pixels = {2, 2}}});
  std::string error;
  ASSERT_TRUE(GifDecoder().Open(whole, error)) << error;
  for (size_t n = 0; n < whole.size(); ++n) {
    error.clear();
    EXPECT_FALSE(GifDecoder().Open(Bytes(whole.begin(), whole.begin() + static_cast<long>(n)), error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

// In the game: a clip whose frame cannot be decoded says so once and draws nothing from then on;
// the frames before it play.
TEST(GifDecoder, AClipWithADamagedFrameSaysSoOnceAndIsNotDrawn) {
  TestKit::TempDir dir;
  std::filesystem::create_directories(dir.path / "Video");
  const Bytes gif =
      Gif(2, 1, {kRed, kGreen}, {{.w = 2, .h = 1, .pixels = {0, 1}}, {.w = 2, .h = 1, .codes = {4, 0, 7, 5}}});
  TestKit::WriteBytes(dir.File("Video/damaged.gif"), std::string(gif.begin(), gif.end()));
  SdlClipLoader::ClearCache();
  AssetStore assets(dir.path.string());
  Clip clip = assets.GetClip("Video/damaged.gif");
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  EXPECT_EQ(SdlClipLoader::Info(clip).frames, 2);
  SDL_Surface* first = SdlClipLoader::Frame(clip, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(static_cast<const uint32_t*>(first->pixels)[1], 0xFF00FF00u);
  EXPECT_EQ(SdlClipLoader::Frame(clip, 1), nullptr);
  EXPECT_EQ(SdlClipLoader::Frame(clip, 0), nullptr);
  EXPECT_EQ(SdlClipLoader::FirstFrame(clip), nullptr);
  Log::SetSink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Video/damaged.gif"), std::string::npos);
  EXPECT_NE(warnings[0].find("bad LZW code"), std::string::npos);
  SdlClipLoader::ClearCache();
}

}  // namespace
