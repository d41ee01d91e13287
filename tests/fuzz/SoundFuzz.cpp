// libFuzzer target: any bytes as a sound file, read as an effect and as a tune, then a second of
// the tune and the effect mixed. A damaged file is refused or plays what it holds, never a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/AudioMixer.h"
#include "Engine/Backend/Sdl/SdlSoundLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  std::string error;
  std::unique_ptr<Engine::AudioMixer::Clip> clip = Engine::SdlSoundLoader::DecodeClip(bytes, 44100, error);
  Engine::AudioMixer mixer;
  mixer.SetMusic(Engine::SdlSoundLoader::StreamMusic(bytes, 44100, error));
  mixer.Play(clip.get());
  std::vector<int16_t> out(2 * Engine::AudioMixer::kBlockFrames);
  for (int i = 0; i < 44; ++i) mixer.Mix(out.data(), Engine::AudioMixer::kBlockFrames);
  return 0;
}
