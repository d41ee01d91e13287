// The audio callback's cost: one second of the fight's sound mixed as the device asks for it
// (blocks of 1024 frames at 44100 Hz), the tune streaming from its OGG, alone (0) or with four
// effects started every tenth of a second over it (4: some twenty voices at once, more than a
// fight ever plays).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Backend/Sdl/AudioMixer.h"
#include "Engine/Backend/Sdl/SdlSoundLoader.h"

namespace {

void BM_MixOneSecondTuneAndEffects(benchmark::State& state) {
  const std::string audio = std::string(RINGFIGHT_ASSET_DIR) + "/Audio/";
  std::string error;
  std::vector<std::unique_ptr<Engine::AudioMixer::Clip>> clips;
  for (const char* name : {"attack.wav", "move.wav", "upgrade.wav", "step.wav"})
    clips.push_back(Engine::SdlSoundLoader::LoadClip(audio + name, 44100, error));
  Engine::AudioMixer mixer;
  mixer.SetMusic(Engine::SdlSoundLoader::OpenMusic(audio + "music_fight.ogg", 44100, error));
  mixer.SetVolumes(0.8f, 0.6f);
  std::vector<int16_t> out(2 * Engine::AudioMixer::kBlockFrames);
  for (auto _ : state) {
    for (int block = 0; block < 44100 / Engine::AudioMixer::kBlockFrames; ++block) {
      if (block % 4 == 0)
        for (int i = 0; i < state.range(0); ++i) mixer.Play(clips[static_cast<size_t>(i)].get());
      mixer.Mix(out.data(), Engine::AudioMixer::kBlockFrames);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixOneSecondTuneAndEffects)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
