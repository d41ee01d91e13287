// Sound through SDL_mixer on the dummy audio driver, and the silent fallback without a device.
#include "Engine/Backend/Sdl/SdlMedia.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Log.h"

namespace {

using namespace Engine;

class Media : public ::testing::Test {
 protected:
  Media() : assets_(std::string(RINGFIGHT_TEST_DATA) + "/Engine") {
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings_.emplace_back(line);
    });
  }
  ~Media() override {
    Log::SetSink({});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  AssetStore assets_;
  std::vector<std::string> warnings_;
};

TEST_F(Media, PlaysOnAFreeChannelAndSkipsAnUnreadableSoundOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media;
  ASSERT_TRUE(media.HasAudio());
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  EXPECT_EQ(Mix_Playing(-1), 2);
  Sound broken = assets_.GetSound("Audio/broken.wav");
  media.PlaySound(broken);
  media.PlaySound(broken);
  EXPECT_EQ(Mix_Playing(-1), 2);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Audio/broken.wav"), std::string::npos);
  EXPECT_EQ(media.GetClipInfo(assets_.GetClip("Video/two_frames.gif")).frames, 2);
}

TEST_F(Media, NoDeviceRunsSilentWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMedia media;
  EXPECT_FALSE(media.HasAudio());
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
