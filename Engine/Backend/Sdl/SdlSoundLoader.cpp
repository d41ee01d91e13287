#include "Engine/Backend/Sdl/SdlSoundLoader.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Engine/Backend/Sdl/ClipStream.h"
#include "Engine/Backend/Sdl/StbVorbis.h"
#include "Engine/Backend/Sdl/VorbisStream.h"

namespace Engine {
namespace {

std::vector<unsigned char> ReadFile(const std::string& path, std::string& error) {
  size_t size = 0;
  void* data = SDL_LoadFile(path.c_str(), &size);
  if (!data) {
    error = SDL_GetError();
    return {};
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::vector<unsigned char> out(bytes, bytes + size);
  SDL_free(data);
  if (out.empty()) error = "the file is empty";
  return out;
}

bool IsOgg(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// Samples as decoded to 16-bit at the mixer's rate, mono kept mono and anything else made stereo.
std::unique_ptr<AudioMixer::Clip> Convert(SDL_AudioFormat format, int channels, int freq, const Uint8* data, size_t len,
                                          int rate, std::string& error) {
  const int out = channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), freq, AUDIO_S16SYS, static_cast<Uint8>(out), rate) <
      0) {
    error = SDL_GetError();
    return nullptr;
  }
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  len -= len % frameBytes;  // whole frames only
  std::vector<Uint8> buf(len * static_cast<size_t>(cvt.len_mult));
  if (len > 0) std::memcpy(buf.data(), data, len);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(len);
  size_t converted = len;
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  auto clip = std::make_unique<AudioMixer::Clip>();
  clip->channels = out;
  clip->samples.resize(converted / sizeof(int16_t));
  if (converted > 0) std::memcpy(clip->samples.data(), buf.data(), clip->samples.size() * sizeof(int16_t));
  return clip;
}

std::unique_ptr<AudioMixer::Clip> Decode(const std::vector<unsigned char>& bytes, int rate, std::string& error) {
  if (IsOgg(bytes)) {
    int channels = 0, freq = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &freq, &samples);
    if (frames < 0 || !samples) {
      error = "not an Ogg Vorbis stream";
      return nullptr;
    }
    auto clip = Convert(AUDIO_S16SYS, channels, freq, reinterpret_cast<const Uint8*>(samples),
                        static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(short), rate, error);
    std::free(samples);
    return clip;
  }
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &data, &len)) {
    error = SDL_GetError();
    return nullptr;
  }
  auto clip = Convert(spec.format, spec.channels, spec.freq, data, len, rate, error);
  SDL_FreeWAV(data);
  return clip;
}

}  // namespace

std::unique_ptr<AudioMixer::Clip> SdlSoundLoader::LoadClip(const std::string& path, int rate, std::string& error) {
  std::vector<unsigned char> bytes = ReadFile(path, error);
  if (bytes.empty()) return nullptr;
  return Decode(bytes, rate, error);
}

std::unique_ptr<MusicStream> SdlSoundLoader::OpenMusic(const std::string& path, int rate, std::string& error) {
  std::vector<unsigned char> bytes = ReadFile(path, error);
  if (bytes.empty()) return nullptr;
  if (IsOgg(bytes)) return VorbisStream::Open(std::move(bytes), rate, error);
  std::unique_ptr<AudioMixer::Clip> clip = Decode(bytes, rate, error);
  if (!clip) return nullptr;
  if (clip->Frames() == 0) {
    error = "no samples in the file";
    return nullptr;
  }
  return std::make_unique<ClipStream>(std::move(*clip));
}

}  // namespace Engine
