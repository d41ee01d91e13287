// Sound through SDL_mixer on the dummy audio driver, and the silent fallback without a device.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/SdlMedia.h"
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

TEST_F(Media, MusicStreamsOneTuneLoopingAndStopsOnlyForItsOwnTune) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media;
  ASSERT_TRUE(media.HasAudio());
  Sound tune = assets_.GetSound("Audio/tune.ogg");
  Sound other = assets_.GetSound("Audio/blip.wav");
  media.PlayMusic(tune);
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "music is not on an effect channel";
  media.StopMusic(other);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  media.PlayMusic(other);  // a WAV streams as well
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  media.StopMusic(tune);  // the tune that left cannot silence the one that came
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  media.StopMusic(other);
  EXPECT_EQ(media.PlayingMusic(), -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(Media, MusicWaitsForTheDeviceAndForTheEndOfAPause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media(SdlMedia::AudioStart::Later);
  Sound tune = assets_.GetSound("Audio/tune.ogg");
  media.PlayMusic(tune);
  EXPECT_EQ(media.PlayingMusic(), -1) << "no device opened for music alone";
  media.OpenAudio();
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id);

  media.SetSoundsPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  Sound other = assets_.GetSound("Audio/blip.wav");
  media.PlayMusic(other);
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id) << "held while paused";
  media.SetSoundsPaused(false);
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);

  media.PlayMusic(assets_.GetSound("Audio/broken.wav"));
  EXPECT_EQ(media.PlayingMusic(), -1);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Audio/broken.wav"), std::string::npos);
}

TEST_F(Media, VolumesSetBeforeTheDeviceOpensHoldOnEveryChannelAndTheMusic) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media(SdlMedia::AudioStart::Later);
  media.SetVolumes(0.5f, 0.25f);
  media.OpenAudio();
  ASSERT_TRUE(media.HasAudio());
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  // Busy enough to need more channels: the new ones play at the same volume.
  for (int i = 0; i < 20; ++i) media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  ASSERT_GT(Mix_AllocateChannels(-1), 16);
  EXPECT_EQ(Mix_Volume(Mix_AllocateChannels(-1) - 1, -1), MIX_MAX_VOLUME / 2);
  media.SetVolumes(0, 1);
  EXPECT_EQ(Mix_Volume(3, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(Media, NoDeviceRunsSilentWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMedia media;
  EXPECT_FALSE(media.HasAudio());
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
