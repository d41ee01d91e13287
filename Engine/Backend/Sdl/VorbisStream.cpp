#include "Engine/Backend/Sdl/VorbisStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "Engine/Backend/Sdl/AudioMixer.h"
#include "Engine/Backend/Sdl/StbVorbis.h"

namespace Engine {
namespace {

// A tune's decoder tables take some 170 kB (mono, 22050 Hz); richer files more.
constexpr int kFirstMemory = 256 * 1024;
constexpr int kMostMemory = 16 * 1024 * 1024;

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Whether the comment header (the stream's second packet) holds no more comments than it has room
// for. The decoder trusts that count: a damaged one makes it fail its set-up and then read the
// list it could not make. Answers the packet's length in `length`.
bool CommentsFit(const std::vector<unsigned char>& bytes, size_t& length) {
  std::vector<unsigned char> packet;
  int index = 0;  // of the packet being read
  for (size_t at = 0; index < 2;) {
    if (at + 27 > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0) return false;
    const size_t segments = bytes[at + 26];
    size_t data = at + 27 + segments;
    if (data > bytes.size()) return false;
    for (size_t i = 0; i < segments && index < 2; ++i) {
      const size_t lace = bytes[at + 27 + i];
      if (data + lace > bytes.size()) return false;
      if (index == 1)
        packet.insert(packet.end(), bytes.begin() + static_cast<long>(data),
                      bytes.begin() + static_cast<long>(data + lace));
      data += lace;
      if (lace < 255) ++index;  // a lace under 255 ends its packet
    }
    at = data;
  }
  length = packet.size();
  // "\3vorbis", the vendor's length and text, the count, then at least a length for each comment.
  if (packet.size() < 11) return false;
  const uint64_t vendor = Le32(&packet[7]);
  if (11 + vendor + 4 > packet.size()) return false;
  const uint64_t count = Le32(&packet[11 + vendor]);
  return count <= (packet.size() - 15 - vendor) / 4;
}

// The decoder works in memory handed to it, never its own: nothing is allocated once the tune
// plays, a damaged header that claims huge tables fails cleanly, and a decoder that failed halfway
// through its set-up frees nothing it had not finished (which it would otherwise).
stb_vorbis* OpenDecoder(const std::vector<unsigned char>& bytes, std::unique_ptr<char[]>& memory, std::string& error) {
  size_t comments = 0;
  if (!CommentsFit(bytes, comments)) {
    error = "not an Ogg Vorbis stream, or a damaged one (its headers do not hold together)";
    return nullptr;
  }
  // Room for the comment list from the first try: running out there is what the decoder
  // cannot take back.
  for (int size = kFirstMemory + static_cast<int>(std::min<size_t>(2 * comments, kMostMemory));; size *= 2) {
    memory.reset(new char[static_cast<size_t>(size)]);  // untouched pages cost nothing
    stb_vorbis_alloc alloc{memory.get(), size};
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
    if (v && !AudioMixer::PlayableRate(static_cast<int64_t>(stb_vorbis_get_info(v).sample_rate))) {
      stb_vorbis_close(v);
      memory.reset();
      error = "a sample rate no sound has (a damaged header)";
      return nullptr;
    }
    if (v) return v;
    if (code != VORBIS_outofmem || size >= kMostMemory) {
      memory.reset();
      error = code == VORBIS_outofmem ? "its decoder would need more than 16 MB"
                                      : "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
      return nullptr;
    }
  }
}

int Channels(stb_vorbis* v) { return stb_vorbis_get_info(v).channels >= 2 ? 2 : 1; }

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<unsigned char> bytes, int rate, std::string& error) {
  std::unique_ptr<VorbisStream> s(new VorbisStream);
  s->bytes_ = std::move(bytes);
  s->vorbis_ = OpenDecoder(s->bytes_, s->memory_, error);
  if (!s->vorbis_) return nullptr;
  s->channels_ = Channels(s->vorbis_);
  s->convert_ =
      SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(s->channels_),
                         static_cast<int>(stb_vorbis_get_info(s->vorbis_).sample_rate), AUDIO_F32SYS, 2, rate);
  if (!s->convert_) {
    error = SDL_GetError();
    return nullptr;
  }
  s->chunk_.resize(static_cast<size_t>(kChunkFrames * s->channels_));
  // The first chunk now, off the audio thread: it sizes the converter's buffers.
  if (!s->Decode()) {
    error = "no samples in the stream";
    return nullptr;
  }
  return s;
}

bool VorbisStream::DecodeWhole(const std::vector<unsigned char>& bytes, std::vector<float>& samples, int& channels,
                               int& rate, std::string& error) {
  std::unique_ptr<char[]> memory;
  stb_vorbis* v = OpenDecoder(bytes, memory, error);
  if (!v) return false;
  channels = Channels(v);
  rate = static_cast<int>(stb_vorbis_get_info(v).sample_rate);
  samples.clear();
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames * channels));
  while (int n = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(), static_cast<int>(chunk.size())))
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + n * channels);
  stb_vorbis_close(v);
  if (samples.empty()) error = "no samples in the stream";
  return !samples.empty();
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
