// The mixer without a device: voices, volumes, the pause and the looping tune, sample by sample;
// the sound files decoded for it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/AudioMixer.h"
#include "Engine/Backend/Sdl/ClipStream.h"
#include "Engine/Backend/Sdl/SdlSoundLoader.h"
#include "Engine/Backend/Sdl/StbVorbis.h"
#include "Engine/Backend/Sdl/TuneLoop.h"
#include "Engine/Backend/Sdl/VorbisStream.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

using Engine::AudioMixer;
using Clip = AudioMixer::Clip;

const std::string kAudio = std::string(RINGFIGHT_TEST_DATA) + "/Engine/Audio/";

Clip Mono(std::vector<int16_t> samples) { return Clip{1, std::move(samples)}; }

// `frames` frames mixed in calls of `step` frames (a device asks for odd amounts too).
std::vector<int16_t> MixFrames(AudioMixer& mixer, int frames, int step = 700) {
  std::vector<int16_t> out(2 * static_cast<size_t>(frames), 12345);
  for (int at = 0; at < frames; at += step) mixer.Mix(out.data() + 2 * at, std::min(step, frames - at));
  return out;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::string s = TestKit::ReadBytes(path);
  return {s.begin(), s.end()};
}

// The tune decoded whole, as the decoder gives it: mono floats.
std::vector<float> DecodeTune() {
  std::vector<unsigned char> bytes = FileBytes(kAudio + "tune.ogg");
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  EXPECT_NE(v, nullptr);
  if (!v) return {};
  EXPECT_EQ(stb_vorbis_get_info(v).channels, 1);
  std::vector<float> all(stb_vorbis_stream_length_in_samples(v));
  int n = stb_vorbis_get_samples_float_interleaved(v, 1, all.data(), static_cast<int>(all.size()));
  stb_vorbis_close(v);
  all.resize(static_cast<size_t>(n));
  return all;
}

int16_t ToSample(float x) { return static_cast<int16_t>(std::lrint(std::clamp(x * 32768.0f, -32768.0f, 32767.0f))); }

TEST(AudioMixer, AnEffectPlaysToItsEndAndFreesItsVoice) {
  std::vector<int16_t> ramp(1500);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 20 - 15000);
  Clip mono = Mono(ramp);
  Clip stereo{2, {100, -100, 200, -200, 300, -300}};
  AudioMixer mixer;
  ASSERT_TRUE(mixer.Play(&mono));
  ASSERT_TRUE(mixer.Play(&stereo));
  EXPECT_EQ(mixer.GetState().voices, 2);
  std::vector<int16_t> out = MixFrames(mixer, 1400);
  EXPECT_EQ(mixer.GetState().voices, 1) << "the three frames of the stereo clip are over";
  for (int i = 0; i < 1400; ++i) {
    const int other = i < 3 ? (i + 1) * 100 : 0;
    ASSERT_EQ(out[2 * i], ramp[i] + other) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], ramp[i] - other) << "frame " << i;
  }
  out = MixFrames(mixer, 300);
  EXPECT_EQ(mixer.GetState().voices, 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(out[2 * i], ramp[1400 + i]);
  for (int i = 200; i < 600; ++i) ASSERT_EQ(out[i], 0) << "silence after the end, sample " << i;
}

TEST(AudioMixer, EffectsSumAndClipAtTheEdges) {
  struct Case {
    int16_t a, b, want;
  } cases[] = {{10000, 5000, 15000},     {-7000, 2000, -5000}, {30000, 30000, 32767},
               {-30000, -30000, -32768}, {32767, 1, 32767},    {-32768, -1, -32768}};
  for (const Case& c : cases) {
    Clip a = Mono(std::vector<int16_t>(64, c.a)), b = Mono(std::vector<int16_t>(64, c.b));
    AudioMixer mixer;
    mixer.Play(&a);
    mixer.Play(&b);
    std::vector<int16_t> out = MixFrames(mixer, 64);
    EXPECT_EQ(out[0], c.want) << c.a << " + " << c.b;
    EXPECT_EQ(out[127], c.want) << c.a << " + " << c.b;
  }
}

TEST(AudioMixer, EveryVoiceBusyDropsTheNextEffect) {
  Clip c = Mono(std::vector<int16_t>(64, 1));
  AudioMixer mixer;
  for (int i = 0; i < AudioMixer::kVoices; ++i) ASSERT_TRUE(mixer.Play(&c));
  EXPECT_FALSE(mixer.Play(&c));
  EXPECT_EQ(MixFrames(mixer, 1)[0], AudioMixer::kVoices);
  MixFrames(mixer, 63);
  EXPECT_TRUE(mixer.Play(&c)) << "voices are free again once their clips ended";
}

TEST(AudioMixer, VolumesScaleTheEffectsAndTheTuneApart) {
  std::vector<int16_t> wave(3000);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<int16_t>(std::lround(12000 * std::sin(i * 0.05)));
  struct Case {
    float effects, music;
  } cases[] = {{1, 1}, {0.5f, 1}, {1, 0.5f}, {0, 1}, {1, 0}, {0, 0}, {2, -1}};
  for (const Case& c : cases) {
    Clip effect = Mono(wave);
    AudioMixer mixer;
    // The tune plays the same wave upside down on the right only, so each part shows apart.
    Clip tune{2, {}};
    for (int16_t s : wave) tune.samples.insert(tune.samples.end(), {0, static_cast<int16_t>(-s)});
    mixer.SetMusic(std::make_unique<Engine::ClipStream>(tune));
    mixer.SetVolumes(c.effects, c.music);
    mixer.Play(&effect);
    std::vector<int16_t> out = MixFrames(mixer, 2000);
    const float fx = std::clamp(c.effects, 0.0f, 1.0f), mu = std::clamp(c.music, 0.0f, 1.0f);
    for (size_t i = 0; i < 2000; ++i) {
      ASSERT_LE(std::abs(out[2 * i] - wave[i] * fx), 0.5f) << c.effects << "/" << c.music << " frame " << i;
      ASSERT_LE(std::abs(out[2 * i + 1] - wave[i] * fx + wave[i] * mu), 1.0f)
          << c.effects << "/" << c.music << " frame " << i;
    }
  }
}

TEST(AudioMixer, PauseHoldsEffectsAndTuneAndResumeGoesOnFromThere) {
  std::vector<int16_t> ramp(4000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i * 5);
  Clip effect = Mono(ramp);
  std::vector<unsigned char> tuneBytes = FileBytes(kAudio + "tune.ogg");
  auto make = [&](AudioMixer& m) {
    std::string error;
    m.SetMusic(Engine::VorbisStream::Open(tuneBytes, 44100, error));
    m.Play(&effect);
  };
  AudioMixer paused, straight;
  make(paused);
  make(straight);
  std::vector<int16_t> a = MixFrames(paused, 1000), b = MixFrames(straight, 1000);
  ASSERT_EQ(a, b);
  paused.SetPaused(true);
  std::vector<int16_t> held = MixFrames(paused, 3000);
  EXPECT_EQ(held, std::vector<int16_t>(held.size(), 0));
  EXPECT_EQ(paused.GetState().voices, 1) << "the effect waits, it is not dropped";
  EXPECT_TRUE(paused.GetState().paused);
  paused.SetPaused(false);
  EXPECT_EQ(MixFrames(paused, 4000), MixFrames(straight, 4000)) << "both go on where they were";
  EXPECT_EQ(paused.GetState().voices, 0);
}

// The tune at its own rate (no resampling): the mixer's samples are the file's samples, round and
// round, the first one right after the last.
TEST(AudioMixer, TheTuneLoopsWithoutASeam) {
  std::vector<float> tune = DecodeTune();
  ASSERT_GT(tune.size(), 1000u);
  std::string error;
  AudioMixer mixer;
  mixer.SetMusic(Engine::VorbisStream::Open(FileBytes(kAudio + "tune.ogg"), 22050, error));
  ASSERT_TRUE(mixer.GetState().music) << error;
  const int frames = static_cast<int>(tune.size() * 5 / 2);
  std::vector<int16_t> out = MixFrames(mixer, frames);
  for (int i = 0; i < frames; ++i) {
    const int16_t want = ToSample(tune[static_cast<size_t>(i) % tune.size()]);
    ASSERT_EQ(out[2 * i], want) << "frame " << i << " of a tune " << tune.size() << " frames long";
    ASSERT_EQ(out[2 * i + 1], want) << "frame " << i;
  }
}

// At the device's rate the converter runs across the loop point as across any other: the same as
// the tune written out three times in a row and converted in one go.
TEST(AudioMixer, TheTuneLoopsWithoutASeamAtTheDeviceRate) {
  std::vector<float> tune = DecodeTune();
  std::vector<float> thrice;
  for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), tune.begin(), tune.end());
  SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_F32SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
  ASSERT_NE(convert, nullptr);
  SDL_AudioStreamPut(convert, thrice.data(), static_cast<int>(thrice.size() * sizeof(float)));
  std::vector<float> want(2 * tune.size() * 5);  // 2.5 loops at twice the rate, stereo
  ASSERT_EQ(SDL_AudioStreamGet(convert, want.data(), static_cast<int>(want.size() * sizeof(float))),
            static_cast<int>(want.size() * sizeof(float)));
  SDL_FreeAudioStream(convert);

  std::string error;
  AudioMixer mixer;
  mixer.SetMusic(Engine::VorbisStream::Open(FileBytes(kAudio + "tune.ogg"), 44100, error));
  ASSERT_TRUE(mixer.GetState().music) << error;
  std::vector<int16_t> out = MixFrames(mixer, static_cast<int>(want.size() / 2), 1024);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], ToSample(want[i])) << "sample " << i;
}

// Once the copy decoded on its thread is ready it takes over where the stream had got to, and
// sounds as the stream would have gone on: the same tune through the stream alone, within a
// step of the 16-bit rounding, past its loop point.
TEST(AudioMixer, ATuneLoopedFromItsDecodedCopyGoesOnAsTheStreamWould) {
  std::string error;
  std::unique_ptr<Engine::MusicStream> music = Engine::SdlSoundLoader::OpenMusic(kAudio + "tune.ogg", 44100, error);
  auto* loop = dynamic_cast<Engine::TuneLoop*>(music.get());
  ASSERT_NE(loop, nullptr) << error;
  std::unique_ptr<Engine::VorbisStream> alone =
      Engine::VorbisStream::Open(FileBytes(kAudio + "tune.ogg"), 44100, error);
  ASSERT_NE(alone, nullptr) << error;
  const int before = 3000, after = static_cast<int>(DecodeTune().size()) * 3;  // a round and a half
  std::vector<float> got(2 * static_cast<size_t>(before + after)), want(got.size());
  ASSERT_EQ(loop->Read(got.data(), before), before);
  loop->WaitForCopy();
  ASSERT_EQ(loop->Read(got.data() + 2 * before, after), after);
  EXPECT_TRUE(loop->Looping());
  ASSERT_EQ(alone->Read(want.data(), before + after), before + after);
  // From past the converter's first frames, which ramp up from silence in the stream alone (the
  // copy may already be playing by the first read).
  for (size_t i = 2 * 64; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], 1.5f / 32768) << "sample " << i;
}

TEST(AudioMixer, DamagedTunesAreRefusedOrPlayWhatTheyHave) {
  std::vector<unsigned char> tune = FileBytes(kAudio + "tune.ogg");
  std::string error;
  // Not a stream at all: refused with a reason.
  std::vector<unsigned char> junk(tune.begin(), tune.begin() + 60);
  junk.resize(4000, 0x5a);
  EXPECT_EQ(Engine::VorbisStream::Open(junk, 44100, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Headers that claim what cannot be: a comment count beyond the packet, an impossible rate.
  auto at = [&tune](const char* header) {
    return static_cast<size_t>(std::search(tune.begin(), tune.end(), header, header + 7) - tune.begin());
  };
  const size_t comments = at("\3vorbis"), ident = at("\1vorbis");
  ASSERT_LT(comments, tune.size());
  const size_t vendor = tune[comments + 7] | tune[comments + 8] << 8 | tune[comments + 9] << 16;
  const size_t count = comments + 11 + vendor;  // after the vendor's length and text
  for (size_t field : {count, ident + 12}) {
    std::vector<unsigned char> bad = tune;
    bad[field + 3] = 0x7f;
    error.clear();
    EXPECT_EQ(Engine::VorbisStream::Open(bad, 44100, error), nullptr) << "field at " << field;
    EXPECT_FALSE(error.empty());
  }
  // Cut short in its audio (its last 250 bytes gone): what is there loops, and nothing breaks.
  std::vector<unsigned char> half(tune.begin(), tune.end() - 250);
  error.clear();
  AudioMixer mixer;
  mixer.SetMusic(Engine::VorbisStream::Open(half, 44100, error));
  ASSERT_TRUE(mixer.GetState().music) << error;
  // A second: more than three times what is left of the tune, and its last quarter still sounds.
  std::vector<int16_t> out = MixFrames(mixer, 44100);
  int loud = 0;
  for (size_t i = out.size() - 22050; i < out.size(); ++i) loud += std::abs(out[i]) > 100;
  EXPECT_GT(loud, 11025) << "the front of the tune, over and over";
}

TEST(AudioMixer, SoundFilesDecodeToTheMixersFormat) {
  std::string error;
  // At the file's own rate the samples are the file's (blip.wav: 16-bit mono, 22050 Hz, after a
  // 44-byte header).
  std::unique_ptr<Clip> same = Engine::SdlSoundLoader::LoadClip(kAudio + "blip.wav", 22050, error);
  ASSERT_NE(same, nullptr) << error;
  std::string raw = TestKit::ReadBytes(kAudio + "blip.wav").substr(44);
  ASSERT_EQ(same->channels, 1);
  ASSERT_EQ(same->samples.size(), raw.size() / 2);
  for (size_t i = 0; i < same->samples.size(); ++i) {
    const auto lo = static_cast<unsigned char>(raw[2 * i]), hi = static_cast<unsigned char>(raw[2 * i + 1]);
    ASSERT_EQ(same->samples[i], static_cast<int16_t>(lo | hi << 8)) << "sample " << i;
  }
  // At the device's rate: twice the frames, the same loudness.
  std::unique_ptr<Clip> up = Engine::SdlSoundLoader::LoadClip(kAudio + "blip.wav", 44100, error);
  ASSERT_NE(up, nullptr) << error;
  EXPECT_NEAR(static_cast<double>(up->Frames()), 2.0 * same->Frames(), 2);
  auto peak = [](const Clip& c) {
    int p = 0;
    for (int16_t s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
  };
  EXPECT_NEAR(peak(*up), peak(*same), peak(*same) / 20);
  // An Ogg Vorbis file read whole as an effect.
  std::unique_ptr<Clip> ogg = Engine::SdlSoundLoader::LoadClip(kAudio + "tune.ogg", 22050, error);
  ASSERT_NE(ogg, nullptr) << error;
  EXPECT_EQ(ogg->Frames(), DecodeTune().size());

  for (const char* bad : {"broken.wav", "missing.wav"}) {
    error.clear();
    EXPECT_EQ(Engine::SdlSoundLoader::LoadClip(kAudio + bad, 44100, error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    error.clear();
    EXPECT_EQ(Engine::SdlSoundLoader::OpenMusic(kAudio + bad, 44100, error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
