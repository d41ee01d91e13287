// A tune that streams from its Ogg Vorbis file only until a copy decoded whole is ready (made on
// a thread of its own as the tune starts), then loops that copy from memory: for as long as it
// plays, a screen at rest included, the audio callback copies samples instead of decoding and
// resampling them. The copy goes on from where the stream had got to.
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/Backend/Sdl/AudioMixer.h"
#include "Engine/Backend/Sdl/ClipStream.h"
#include "Engine/Backend/Sdl/MusicStream.h"

namespace Engine {

class TuneLoop final : public MusicStream {
 public:
  // Tunes that decode to more than this (16-bit at the mixer's rate) only stream.
  static constexpr size_t kMostBytes = 4u << 20;
  // `stream` plays meanwhile; `bytes` are the file's, decoded on the thread at the mixer's `rate`.
  TuneLoop(std::unique_ptr<MusicStream> stream, std::vector<unsigned char> bytes, int rate);
  ~TuneLoop() override;
  TuneLoop(const TuneLoop&) = delete;
  TuneLoop& operator=(const TuneLoop&) = delete;

  int Read(float* stereo, int frames) override;
  // Whether the copy is playing (tests).
  bool Looping() const { return loop_ != nullptr; }
  // Waits for the thread (tests).
  void WaitForCopy();

 private:
  std::unique_ptr<MusicStream> stream_;
  std::unique_ptr<ClipStream> made_;  // made by the thread before ready_: nothing is made in the callback
  std::atomic<bool> ready_{false};
  ClipStream* loop_ = nullptr;
  size_t played_ = 0;  // frames the stream gave
  std::thread worker_;
};

}  // namespace Engine
