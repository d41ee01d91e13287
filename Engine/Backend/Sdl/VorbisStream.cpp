#include "Engine/Backend/Sdl/VorbisStream.h"

#include <string>

#include "Engine/Backend/Sdl/StbVorbis.h"

namespace Engine {

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<unsigned char> bytes, int rate, std::string& error) {
  std::unique_ptr<VorbisStream> s(new VorbisStream);
  s->bytes_ = std::move(bytes);
  int code = 0;
  s->vorbis_ = stb_vorbis_open_memory(s->bytes_.data(), static_cast<int>(s->bytes_.size()), &code, nullptr);
  if (!s->vorbis_) {
    error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(s->vorbis_);
  s->channels_ = info.channels >= 2 ? 2 : 1;
  s->convert_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(s->channels_), static_cast<int>(info.sample_rate),
                                   AUDIO_F32SYS, 2, rate);
  if (!s->convert_) {
    error = SDL_GetError();
    return nullptr;
  }
  s->chunk_.resize(static_cast<size_t>(kChunkFrames * s->channels_));
  if (!s->Decode()) {
    error = "no samples in the stream";
    return nullptr;
  }
  return s;
}

VorbisStream::~VorbisStream() {
  if (convert_) SDL_FreeAudioStream(convert_);
  if (vorbis_) stb_vorbis_close(vorbis_);
}

bool VorbisStream::Decode() {
  if (failed_) return false;
  const int floats = static_cast<int>(chunk_.size());
  int n = stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, chunk_.data(), floats);
  if (n == 0) {
    // The end of the file (or a packet that would not decode): on from the start.
    n = stb_vorbis_seek_start(vorbis_)
            ? stb_vorbis_get_samples_float_interleaved(vorbis_, channels_, chunk_.data(), floats)
            : 0;
  }
  const int bytes = n * channels_ * static_cast<int>(sizeof(float));
  if (n == 0 || SDL_AudioStreamPut(convert_, chunk_.data(), bytes) != 0) failed_ = true;
  return !failed_;
}

int VorbisStream::Read(float* stereo, int frames) {
  constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
  int filled = 0;
  while (filled < frames) {
    const int got = SDL_AudioStreamGet(convert_, stereo + 2 * filled, (frames - filled) * kFrameBytes);
    if (got < 0) break;
    filled += got / kFrameBytes;
    if (filled < frames && !Decode()) break;
  }
  return filled;
}

}  // namespace Engine
