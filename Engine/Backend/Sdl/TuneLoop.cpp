#include "Engine/Backend/Sdl/TuneLoop.h"

#include <SDL2/SDL_audio.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <string>

#include "Engine/Backend/Sdl/VorbisStream.h"

namespace Engine {
namespace {

// The tune decoded and converted to the mixer's rate as the stream converts it once it has gone
// round once: written out three times in a row, converted in one go, and the second round kept,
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
  bool ok = true;
  for (int i = 0; i < 3 && ok; ++i)
    ok = SDL_AudioStreamPut(convert, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0;
  auto clip = std::make_unique<AudioMixer::Clip>();
  clip->channels = channels;
  clip->samples.resize(static_cast<size_t>(round) * static_cast<size_t>(channels));
  const int want = static_cast<int>(roundBytes);
  ok = ok && SDL_AudioStreamGet(convert, clip->samples.data(), want) == want;  // the first round: dropped
  ok = ok && SDL_AudioStreamGet(convert, clip->samples.data(), want) == want;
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
