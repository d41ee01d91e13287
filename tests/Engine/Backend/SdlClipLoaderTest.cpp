#include "Engine/Backend/Sdl/SdlClipLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
