/*
 * Reads sound files and turns them into 16-bit clips held whole in memory or into music streams.
 * The first four bytes choose the path: Ogg data goes to VorbisStream, anything else is handed to
 * SDL as a WAV after its chunk lengths are bounded. Both clip paths end in Convert, which brings
 * the samples to the requested rate. Music in Ogg is streamed, while other music is decoded whole
 * and wrapped in a ClipStream. Failures come back as null with the reason in `error`.
 */
#include "Engine/Backend/Sdl/SdlSoundLoader.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "Engine/Backend/Sdl/ClipStream.h"
#include "Engine/Backend/Sdl/TuneLoop.h"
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
  // Callers take an empty vector as failure, so a file of no bytes needs its own message here.
  if (out.empty()) error = "the file is empty";
  return out;
}

bool IsOgg(const std::vector<unsigned char>& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// A RIFF chunk that claims more than the file holds is taken as what is there: SDL reserves memory
// for the claim first (up to 4 GB for a damaged length).
std::vector<unsigned char> WithChunksInBounds(const std::vector<unsigned char>& wav) {
  std::vector<unsigned char> out = wav;
  auto clamp = [&out](size_t field, size_t room) {
    Uint32 len = 0;
    // Copied out rather than cast, since the field may be unaligned; RIFF lengths are
    // little-endian, hence the swaps.
    std::memcpy(&len, &out[field], 4);
    len = SDL_SwapLE32(len);
    if (len <= room) return static_cast<size_t>(len);
    const Uint32 fixed = SDL_SwapLE32(static_cast<Uint32>(room));
    std::memcpy(&out[field], &fixed, 4);
    return room;
  };
  // The size test also keeps the subtraction below from wrapping; data without a RIFF header goes
  // on unchanged.
  if (out.size() < 12 || std::memcmp(out.data(), "RIFF", 4) != 0) return out;
  clamp(4, out.size() - 8);
  // In a 100-byte file whose second chunk starts at 36 and claims 4 GB, the length becomes 100 -
  // 36 - 8 = 56, and the walk ends at 100. Chunks of odd length are followed by a pad byte, which
  // `len & 1` skips.
  for (size_t at = 12; at + 8 <= out.size();) {
    const size_t len = clamp(at + 4, out.size() - at - 8);
    at += 8 + len + (len & 1);
  }
  return out;
}

// Samples as decoded to 16-bit at the mixer's rate, mono kept mono and anything else made stereo.
std::unique_ptr<AudioMixer::Clip> Convert(SDL_AudioFormat format, int channels, int freq, const Uint8* data, size_t len,
                                          int rate, std::string& error) {
  const int out = channels == 1 ? 1 : 2;
  if (!AudioMixer::PlayableRate(freq) || channels < 1) {
    error = "a sample rate or channel count no sound has (a damaged header)";
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), freq, AUDIO_S16SYS, static_cast<Uint8>(out), rate) <
      0) {
    error = SDL_GetError();
    return nullptr;
  }
  // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 1003 bytes are cut to 1000.
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  len -= len % frameBytes;  // whole frames only
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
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
  // Bytes become samples over all channels: 1000 bytes are 500 samples, or 250 stereo frames.
  clip->samples.resize(converted / sizeof(int16_t));
  if (converted > 0) std::memcpy(clip->samples.data(), buf.data(), clip->samples.size() * sizeof(int16_t));
  return clip;
}

}  // namespace

std::unique_ptr<AudioMixer::Clip> SdlSoundLoader::DecodeClip(const std::vector<unsigned char>& bytes, int rate,
                                                             std::string& error) {
  if (IsOgg(bytes)) {
    std::vector<float> samples;
    int channels = 0, freq = 0;
    if (!VorbisStream::DecodeWhole(bytes, samples, channels, freq, error)) return nullptr;
    return Convert(AUDIO_F32SYS, channels, freq, reinterpret_cast<const Uint8*>(samples.data()),
                   samples.size() * sizeof(float), rate, error);
  }
  const std::vector<unsigned char> wav = WithChunksInBounds(bytes);
  SDL_AudioSpec stored;  // the WAV file's own sample format
  Uint8* data = nullptr;
  Uint32 len = 0;
  // The stream reads from `wav` without copying it; the 1 has SDL close the stream, on failure
  // too.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &stored, &data, &len)) {
    error = SDL_GetError();
    return nullptr;
  }
  auto clip = Convert(stored.format, stored.channels, stored.freq, data, len, rate, error);
  // Convert has copied the samples by now, and this must run even if it returned null.
  SDL_FreeWAV(data);
  return clip;
}

std::unique_ptr<AudioMixer::Clip> SdlSoundLoader::LoadClip(const std::string& path, int rate, std::string& error) {
  std::vector<unsigned char> bytes = ReadFile(path, error);
  if (bytes.empty()) return nullptr;
  return DecodeClip(bytes, rate, error);
}

std::unique_ptr<MusicStream> SdlSoundLoader::OpenMusic(const std::string& path, int rate, std::string& error) {
  std::vector<unsigned char> bytes = ReadFile(path, error);
  if (bytes.empty()) return nullptr;
  return StreamMusic(std::move(bytes), rate, error);
}

std::unique_ptr<MusicStream> SdlSoundLoader::StreamMusic(std::vector<unsigned char> bytes, int rate,
                                                         std::string& error) {
  if (IsOgg(bytes)) {
#ifdef __EMSCRIPTEN__
    return VorbisStream::Open(std::move(bytes), rate, error);
#else
    // Copied before the move below, which gives the original bytes to the stream.
    std::vector<unsigned char> copy = bytes;
    std::unique_ptr<MusicStream> stream = VorbisStream::Open(std::move(bytes), rate, error);
    if (!stream) return nullptr;
    // Streamed until a copy decoded whole, made on a thread, takes over (see TuneLoop).
    return std::make_unique<TuneLoop>(std::move(stream), std::move(copy), rate);
#endif
  }
  std::unique_ptr<AudioMixer::Clip> clip = DecodeClip(bytes, rate, error);
  if (!clip) return nullptr;
  // DecodeClip accepts a sound of no samples, but music refuses it.
  if (clip->Frames() == 0) {
    error = "no samples in the file";
    return nullptr;
  }
  return std::make_unique<ClipStream>(std::move(*clip));
}

}  // namespace Engine
