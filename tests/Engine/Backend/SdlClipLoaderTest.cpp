/*
 * Checks the clip loader's timing and pixels against what SDL_image decodes from the same GIF
 * files, and its fallback for a file it cannot read. The loader is called through static functions
 * and keeps its cache between calls, so tests that depend on a cold start or on a count of
 * warnings clear it first. A clip goes from timing alone, to frames decoded on demand, to frames
 * released and decoded again. At each stage the pixels are compared and Decoded tells whether
 * frame data is being held.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"

namespace {

using namespace Engine;

// The file's delays of 50 ms and 0 become 0.05 s and 0.1 s, so the whole clip lasts 0.15 s.
TEST(SdlClipLoader, ReadsFramesAndDelaysWithZeroAsATenth) {
  AssetStore assets(std::string(RINGFIGHT_TEST_DATA) + "/Engine");
  ClipInfo info = SdlClipLoader::Info(assets.GetClip("Video/two_frames.gif"));  // 50 ms, then 0
  EXPECT_EQ(info.frames, 2);
  ASSERT_EQ(info.frameSeconds.size(), 2u);
  EXPECT_FLOAT_EQ(info.frameSeconds[0], 0.05f);
  EXPECT_FLOAT_EQ(info.frameSeconds[1], 0.1f);
  EXPECT_FLOAT_EQ(info.Duration(), 0.15f);
}

TEST(SdlClipLoader, UnreadableClipIsOneSecondFrameWithOneWarning) {
  // A failure remembered from an earlier test would log nothing here, and the count of one warning
  // would not hold.
  SdlClipLoader::ClearCache();
  AssetStore assets(std::string(RINGFIGHT_TEST_DATA) + "/Engine");
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Clip broken = assets.GetClip("Video/broken.gif");
  ClipInfo first = SdlClipLoader::Info(broken);
  ClipInfo again = SdlClipLoader::Info(broken);
  // The sink writes to a local vector, so it is taken out before that vector goes. The Frame call
  // below therefore adds nothing to the count.
  Log::SetSink({});
  EXPECT_EQ(SdlClipLoader::Frame(broken, 0), nullptr);
  for (const ClipInfo& info : {first, again}) {
    EXPECT_EQ(info.frames, 1);
    EXPECT_EQ(info.frameSeconds, std::vector<float>{1.0f});
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Video/broken.gif"), std::string::npos);
}

// Pixel for pixel, as ARGB8888; says where the first difference is.
::testing::AssertionResult SamePixels(SDL_Surface* ours, SDL_Surface* reference) {
  if (!ours) return ::testing::AssertionFailure() << "no frame";
  // The converted copy belongs to this function and is freed at its end; both surfaces passed in
  // stay with the caller.
  SDL_Surface* ref = SDL_ConvertSurfaceFormat(reference, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!ref) return ::testing::AssertionFailure() << SDL_GetError();
  auto result = ::testing::AssertionSuccess();
  // Size and format are settled first, because the loops below index both surfaces by the
  // reference's width and height as 4-byte pixels.
  if (ours->format->format != SDL_PIXELFORMAT_ARGB8888 || ours->w != ref->w || ours->h != ref->h) {
    result = ::testing::AssertionFailure() << SDL_GetPixelFormatName(ours->format->format) << " " << ours->w << "x"
                                           << ours->h << ", not " << ref->w << "x" << ref->h;
  } else {
    for (int y = 0; y < ref->h && result; ++y)
      for (int x = 0; x < ref->w && result; ++x) {
        // Pitch is in bytes and may exceed the width, so it is divided by 4: with a pitch of 400,
        // row 2 starts at index 200.
        const uint32_t a = static_cast<const uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x];
        const uint32_t b = static_cast<const uint32_t*>(ref->pixels)[y * ref->pitch / 4 + x];
        if (a != b) {
          char what[64];
          std::snprintf(what, sizeof what, "at %d,%d: %08x, not %08x", x, y, a, b);
          result = ::testing::AssertionFailure() << what;
        }
      }
  }
  SDL_FreeSurface(ref);
  return result;
}

// The timing is read from the file's blocks before any frame is decoded; it must be what SDL_image
// finds. Every frame, decoded one after another over the one before, must be SDL_image's frame,
// and so must the first frame decoded alone, the frames after the clip loops back, and those
// after it was given back and is drawn again.
TEST(SdlClipLoader, EveryFrameIsTheOneSdlImageDecodes) {
  for (const auto& [root, path] : std::vector<std::pair<std::string, std::string>>{
           {std::string(RINGFIGHT_TEST_DATA) + "/Engine", "Video/two_frames.gif"},
           {RINGFIGHT_ASSET_DIR, "Video/opening.gif"},
           {RINGFIGHT_ASSET_DIR, "Video/upgrade.gif"}}) {
    SCOPED_TRACE(path);
    SdlClipLoader::ClearCache();
    AssetStore assets(root);
    Clip clip = assets.GetClip(path);
    ClipInfo timing = SdlClipLoader::Info(clip);
    EXPECT_FALSE(SdlClipLoader::Decoded(clip));
    IMG_Animation* anim = IMG_LoadAnimation(clip.entry->fullPath.c_str());
    ASSERT_NE(anim, nullptr);
    // An ASSERT, as the loop below indexes our delays by SDL_image's frame count.
    ASSERT_EQ(timing.frames, anim->count);
    for (int i = 0; i < anim->count; ++i)
      EXPECT_FLOAT_EQ(timing.frameSeconds[static_cast<size_t>(i)],
                      (anim->delays[i] > 0 ? anim->delays[i] : 100) / 1000.0f);

    // The surface from FirstFrame is the caller's to free, while those from Frame are never freed
    // here.
    SDL_Surface* first = SdlClipLoader::FirstFrame(clip);
    EXPECT_TRUE(SamePixels(first, anim->frames[0]));
    SDL_FreeSurface(first);
    EXPECT_FALSE(SdlClipLoader::Decoded(clip)) << "the first frame alone holds nothing open";

    for (int loop = 0; loop < 2; ++loop)
      for (int i = 0; i < anim->count; ++i)
        ASSERT_TRUE(SamePixels(SdlClipLoader::Frame(clip, i), anim->frames[i])) << "loop " << loop << " frame " << i;
    EXPECT_TRUE(SdlClipLoader::Decoded(clip));
    // Asking for an earlier frame makes the loader go backwards: in a two-frame clip last is 1, so
    // both requests are for frame 0.
    const int last = anim->count - 1;
    EXPECT_TRUE(SamePixels(SdlClipLoader::Frame(clip, last / 2), anim->frames[last / 2])) << "an earlier frame";
    EXPECT_TRUE(SamePixels(SdlClipLoader::Frame(clip, 0), anim->frames[0]));
    first = SdlClipLoader::FirstFrame(clip);  // the canvas is at the first frame: a copy of it
    EXPECT_TRUE(SamePixels(first, anim->frames[0]));
    SDL_FreeSurface(first);

    // Releasing drops the frames but not the timing. The last frame is then asked for straight
    // away, with no earlier frame still held to build on.
    SdlClipLoader::ReleaseFrames(clip);
    EXPECT_FALSE(SdlClipLoader::Decoded(clip));
    EXPECT_EQ(SdlClipLoader::Info(clip).frames, timing.frames);
    EXPECT_TRUE(SamePixels(SdlClipLoader::Frame(clip, last), anim->frames[last])) << "read again";
    EXPECT_TRUE(SdlClipLoader::Decoded(clip));
    IMG_FreeAnimation(anim);
  }
}

}  // namespace
