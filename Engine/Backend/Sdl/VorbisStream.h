// A looping tune decoded from Ogg Vorbis a chunk at a time as the mixer asks for it (in the audio
// callback), from the file's bytes held in memory, and converted to stereo at the mixer's rate.
#pragma once
#include <SDL2/SDL_audio.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/MusicStream.h"

struct stb_vorbis;

namespace Engine {

class VorbisStream final : public MusicStream {
 public:
  // Null, with the reason, when the bytes are no Vorbis stream that decodes. The decoder's tables
  // and the converter's buffers are made here, not in the callback.
  static std::unique_ptr<VorbisStream> Open(std::vector<unsigned char> bytes, int rate, std::string& error);
  // The whole stream at once (an effect): interleaved samples, 1 or 2 channels, at the file's rate.
  static bool DecodeWhole(const std::vector<unsigned char>& bytes, std::vector<float>& samples, int& channels,
                          int& rate, std::string& error);
  ~VorbisStream() override;
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int Read(float* stereo, int frames) override;

 private:
  static constexpr int kChunkFrames = 512;  // of the file, decoded at a time
  VorbisStream() = default;
  // One chunk of the file into the converter; at the end of the file the start follows at once.
  bool Decode();

  std::vector<unsigned char> bytes_;  // the file: the decoder reads it in place
  std::unique_ptr<char[]> memory_;    // all the decoder's memory
  stb_vorbis* vorbis_ = nullptr;
  SDL_AudioStream* convert_ = nullptr;  // the file's channels and rate to stereo at the mixer's
  int channels_ = 1;                    // as decoded: 1, or 2 (more are folded to 2)
  std::vector<float> chunk_;
  bool failed_ = false;
};

}  // namespace Engine
