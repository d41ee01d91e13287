#include "Engine/Backend/Sdl/TuneLoop.h"

#include <SDL2/SDL_audio.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>

#include "Engine/Backend/Sdl/VorbisStream.h"

namespace Engine {
namespace {

constexpr int kBlockFrames = 16384;  // converted at a time

// The tune decoded and converted to the mixer's rate as the stream converts it once it has gone
// round once: written out three times in a row, converted a block at a time, and the second round kept,
// so its last sample leads into its first as the stream's do. Null when one round is no whole
// number of frames at the mixer's rate (no copy could loop without a seam) or is too long.
std::unique_ptr<AudioMixer::Clip> OneRound(const std::vector<unsigned char>& bytes, int rate) {
  std::vector<float> samples;
  int channels = 0, fileRate = 0;
  std::string error;
  if (!VorbisStream::DecodeWhole(bytes, samples, channels, fileRate, error) || channels < 1 || fileRate <= 0)
    return nullptr;
  const uint64_t frames = samples.size() / static_cast<size_t>(channels);
  if (frames * static_cast<uint64_t>(rate) % static_cast<uint64_t>(fileRate) != 0) return nullptr;
  const uint64_t round = frames * static_cast<uint64_t>(rate) / static_cast<uint64_t>(fileRate);
  const uint64_t roundBytes = round * static_cast<uint64_t>(channels) * sizeof(int16_t);
  if (round == 0 || roundBytes > TuneLoop::kMostBytes) return nullptr;
  SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), fileRate, AUDIO_S16SYS,
                                                static_cast<Uint8>(channels), rate);
  if (!convert) return nullptr;
  auto clip = std::make_unique<AudioMixer::Clip>();
  clip->channels = channels;
  clip->samples.resize(static_cast<size_t>(round) * static_cast<size_t>(channels));
  // Fed a block at a time and drained as it goes, so the converter never holds more than a block:
  // the first round out is written over by the second, which is kept.
  const uint64_t want = roundBytes;
  uint64_t out = 0;
  unsigned char* kept = reinterpret_cast<unsigned char*>(clip->samples.data());
  const size_t block = static_cast<size_t>(kBlockFrames) * static_cast<size_t>(channels);
  bool ok = true;
  for (int i = 0; i < 3 && ok && out < 2 * want; ++i)
    for (size_t at = 0; at < samples.size() && ok && out < 2 * want; at += block) {
      const size_t n = std::min(block, samples.size() - at);
      ok = SDL_AudioStreamPut(convert, samples.data() + at, static_cast<int>(n * sizeof(float))) == 0;
      while (ok && out < 2 * want) {
        const uint64_t phaseEnd = out < want ? want : 2 * want;
        const int avail = SDL_AudioStreamAvailable(convert);
        if (avail <= 0) break;
        const int get = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(avail), phaseEnd - out));
        const int got = SDL_AudioStreamGet(convert, kept + (out < want ? out : out - want), get);
        ok = got >= 0;
        if (got <= 0) break;
        out += static_cast<uint64_t>(got);
      }
    }
  ok = ok && out == 2 * want;
  SDL_FreeAudioStream(convert);
  return ok ? std::move(clip) : nullptr;
}

}  // namespace

TuneLoop::TuneLoop(std::unique_ptr<MusicStream> stream, std::vector<unsigned char> bytes, int rate)
    : stream_(std::move(stream)) {
  worker_ = std::thread([this, bytes = std::move(bytes), rate] {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Below the game's own thread: the stream plays meanwhile, and a scene being loaded or drawn
    // on a busy machine should not wait for this copy.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    if (std::unique_ptr<AudioMixer::Clip> clip = OneRound(bytes, rate)) {
      made_ = std::make_unique<ClipStream>(std::move(*clip));
      ready_.store(true, std::memory_order_release);
    }
  });
}

TuneLoop::~TuneLoop() { WaitForCopy(); }

void TuneLoop::WaitForCopy() {
  if (worker_.joinable()) worker_.join();
}

int TuneLoop::Read(float* stereo, int frames) {
  if (!loop_ && ready_.load(std::memory_order_acquire)) {
    loop_ = made_.get();
    loop_->SeekTo(played_);
  }
  if (loop_) return loop_->Read(stereo, frames);
  const int got = stream_->Read(stereo, frames);
  played_ += static_cast<size_t>(got);
  return got;
}

}  // namespace Engine
