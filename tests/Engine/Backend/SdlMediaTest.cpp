// Sound through our mixer on the dummy audio driver, and the silent fallback without a device.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Log.h"

namespace {

using namespace Engine;

// Each test sets the driver name, builds its own SdlMedia, plays handles taken from the asset
// store and reads the outcome back through MixerState and PlayingMusic. The fixture gathers
// warnings, so a test can also prove that a failure was reported once or that nothing was
// reported.
class Media : public ::testing::Test {
 protected:
  Media() : assets_(std::string(RINGFIGHT_TEST_DATA) + "/Engine") {
    // The sink captures this fixture, so the destructor has to clear it before warnings_ is
    // destroyed. Lines of other levels are dropped.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings_.emplace_back(line);
    });
  }
  ~Media() override {
    Log::SetSink({});
    // The environment belongs to the whole process: without this, the driver name set by the
    // no-device test would stay for whatever runs next.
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
  EXPECT_EQ(media.MixerState().voices, 2);
  // Getting the handle succeeds; the bad file only shows when it is played. The second play must
  // neither warn again nor take a voice.
  Sound broken = assets_.GetSound("Audio/broken.wav");
  media.PlaySound(broken);
  media.PlaySound(broken);
  EXPECT_EQ(media.MixerState().voices, 2);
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
  EXPECT_TRUE(media.MixerState().music);
  EXPECT_EQ(media.MixerState().voices, 0) << "music is not on an effect voice";
  // StopMusic names the tune it means to stop, so a request for one that is not playing changes
  // nothing.
  media.StopMusic(other);
  EXPECT_TRUE(media.MixerState().music);
  media.PlayMusic(other);  // a WAV streams as well
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  media.StopMusic(tune);  // the tune that left cannot silence the one that came
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  media.StopMusic(other);
  EXPECT_EQ(media.PlayingMusic(), -1);
  EXPECT_FALSE(media.MixerState().music);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(Media, MusicWaitsForTheDeviceAndForTheEndOfAPause) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // With Later the constructor leaves the device closed. PlayMusic then only remembers the tune,
  // and OpenAudio starts it.
  SdlMedia media(SdlMedia::AudioStart::Later);
  Sound tune = assets_.GetSound("Audio/tune.ogg");
  media.PlayMusic(tune);
  EXPECT_EQ(media.PlayingMusic(), -1) << "no device opened for music alone";
  media.OpenAudio();
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id);

  media.SetSoundsPaused(true);
  EXPECT_TRUE(media.MixerState().paused);
  Sound other = assets_.GetSound("Audio/blip.wav");
  // A change of tune during a pause is kept back: the old id is still reported until the pause
  // ends, then the new tune takes over.
  media.PlayMusic(other);
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id) << "held while paused";
  media.SetSoundsPaused(false);
  EXPECT_EQ(media.PlayingMusic(), other.entry->id);
  EXPECT_FALSE(media.MixerState().paused);
  EXPECT_TRUE(media.MixerState().music);

  // An unreadable tune still replaces the one before it, so the result is silence (-1) and not
  // blip.wav playing on.
  media.PlayMusic(assets_.GetSound("Audio/broken.wav"));
  EXPECT_EQ(media.PlayingMusic(), -1);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Audio/broken.wav"), std::string::npos);
}

// The browser fetches the music and a few clips after the first frame: until they are here, the
// game has their handles, plays nothing of them and warns of nothing; once here, they play.
TEST_F(Media, FilesOnTheirWayAreSilentUntilTheyArriveThenPlay) {
  namespace fs = std::filesystem;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path from = fs::path(RINGFIGHT_TEST_DATA) / "Engine";
  // The process id keeps test runs at the same time out of each other's folder; remove_all clears
  // what an earlier run with the same id left.
  const fs::path root = fs::path(::testing::TempDir()) / ("late-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "Audio");
  fs::create_directories(root / "Video");
  AssetStore late(root.string());
  const std::vector<std::string> paths = {"Audio/tune.ogg", "Audio/blip.wav", "Video/two_frames.gif"};
  // Announcing comes before GetSound and GetClip, which otherwise throw for a missing file, as
  // never.wav shows below.
  for (const std::string& p : paths) late.ExpectLater(p);
  Sound tune = late.GetSound("Audio/tune.ogg");
  Sound blip = late.GetSound("Audio/blip.wav");
  Clip clip = late.GetClip("Video/two_frames.gif");
  EXPECT_TRUE(tune.Late() && blip.Late() && clip.Late());
  EXPECT_THROW(late.GetSound("Audio/never.wav"), RecordError) << "only what was announced may be missing";

  SdlMedia media;
  ASSERT_TRUE(media.HasAudio());
  // The two early requests differ: the tune is remembered until it arrives, while the effect is
  // dropped, so only the later PlaySound gives a voice.
  media.PlayMusic(tune);
  media.PlaySound(blip);
  EXPECT_EQ(media.PlayingMusic(), -1);
  EXPECT_EQ(media.MixerState().voices, 0);
  EXPECT_FALSE(media.GetClipInfo(clip).readable);

  for (const std::string& p : paths) {
    // The file must be in place before Arrived is called. The handles taken earlier stop being
    // late by themselves.
    fs::copy_file(from / p, root / p);
    late.Arrived(p);
  }
  EXPECT_FALSE(tune.Late() || blip.Late() || clip.Late());
  media.FilesArrived();
  EXPECT_EQ(media.PlayingMusic(), tune.entry->id) << "the tune asked for starts when it is here";
  media.PlaySound(blip);
  EXPECT_EQ(media.MixerState().voices, 1);
  EXPECT_EQ(media.GetClipInfo(clip).frames, 2);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();
  fs::remove_all(root);
}

TEST_F(Media, VolumesSetBeforeTheDeviceOpensHoldOnEveryChannelAndTheMusic) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media(SdlMedia::AudioStart::Later);
  media.SetVolumes(0.5f, 0.25f);
  media.OpenAudio();
  ASSERT_TRUE(media.HasAudio());
  EXPECT_EQ(media.MixerState().effects, 0.5f);
  EXPECT_EQ(media.MixerState().musicVolume, 0.25f);
  // Busy beyond the 16 channels there used to be at first: every one plays, at the same volume.
  for (int i = 0; i < 20; ++i) media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  // Twenty are started; asking for more than 16 leaves room for three to have ended already.
  ASSERT_GT(media.MixerState().voices, 16);
  EXPECT_EQ(media.MixerState().effects, 0.5f);
  media.SetVolumes(0, 1);
  EXPECT_EQ(media.MixerState().effects, 0.0f);
  EXPECT_EQ(media.MixerState().musicVolume, 1.0f);
}

// The device's callback really mixes: the effect plays out at the device's pace and frees its voice.
TEST_F(Media, TheDevicePlaysAnEffectToItsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMedia media(SdlMedia::AudioStart::Later);
  media.PlayMusic(assets_.GetSound("Audio/tune.ogg"));
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));  // opens the device
  ASSERT_TRUE(media.HasAudio());
  EXPECT_EQ(media.MixerState().voices, 1);
  // The five-second limit turns a voice that is never freed into a failed check instead of a hang.
  // Unsigned subtraction stays right if the tick counter wraps.
  const Uint32 start = SDL_GetTicks();
  while (media.MixerState().voices > 0 && SDL_GetTicks() - start < 5000) SDL_Delay(10);
  EXPECT_EQ(media.MixerState().voices, 0) << "blip.wav lasts 0.2 s";
  EXPECT_TRUE(media.MixerState().music);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(Media, NoDeviceRunsSilentWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMedia media;
  EXPECT_FALSE(media.HasAudio());
  // Opening the device has already failed, and playing a sound afterwards must not add a second
  // warning.
  media.PlaySound(assets_.GetSound("Audio/blip.wav"));
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
