#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"

namespace {

using namespace Engine;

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
  SdlClipLoader::ClearCache();
  AssetStore assets(std::string(RINGFIGHT_TEST_DATA) + "/Engine");
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Clip broken = assets.GetClip("Video/broken.gif");
  ClipInfo first = SdlClipLoader::Info(broken);
  ClipInfo again = SdlClipLoader::Info(broken);
  Log::SetSink({});
  EXPECT_EQ(SdlClipLoader::Frames(broken), nullptr);
  for (const ClipInfo& info : {first, again}) {
    EXPECT_EQ(info.frames, 1);
    EXPECT_EQ(info.frameSeconds, std::vector<float>{1.0f});
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Video/broken.gif"), std::string::npos);
}

// The timing is read from the file's blocks before any frame is decoded; it must be what the
// decoder finds, and the first frame decoded alone must be the decoder's first frame. A clip not
// drawn for a while gives its frames back and decodes them again when drawn again.
TEST(SdlClipLoader, TimingBeforeDecodingAndTheFirstFrameAloneMatchTheDecodedClip) {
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
    SDL_Surface* first = SdlClipLoader::FirstFrame(clip);
    ASSERT_NE(first, nullptr);
    const IMG_Animation* anim = SdlClipLoader::Frames(clip);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(SdlClipLoader::Decoded(clip));
    ASSERT_EQ(timing.frames, anim->count);
    for (int i = 0; i < anim->count; ++i)
      EXPECT_FLOAT_EQ(timing.frameSeconds[static_cast<size_t>(i)],
                      (anim->delays[i] > 0 ? anim->delays[i] : 100) / 1000.0f);
    SDL_Surface* decoded = SDL_ConvertSurfaceFormat(anim->frames[0], SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(first->w, decoded->w);
    ASSERT_EQ(first->h, decoded->h);
    for (int y = 0; y < first->h; ++y)
      ASSERT_EQ(std::memcmp(static_cast<const char*>(first->pixels) + y * first->pitch,
                            static_cast<const char*>(decoded->pixels) + y * decoded->pitch,
                            static_cast<size_t>(first->w) * 4),
                0)
          << "row " << y;
    SDL_FreeSurface(first);
    SDL_FreeSurface(decoded);

    SdlClipLoader::ReleaseFrames(clip);
    EXPECT_FALSE(SdlClipLoader::Decoded(clip));
    EXPECT_EQ(SdlClipLoader::Info(clip).frames, timing.frames);
    ASSERT_NE(SdlClipLoader::Frames(clip), nullptr);
    EXPECT_EQ(SdlClipLoader::Frames(clip)->count, timing.frames);
  }
}

}  // namespace
