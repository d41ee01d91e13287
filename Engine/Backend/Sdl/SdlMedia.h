// Sound for the SDL backend through SDL_mixer, and clip lengths through SDL_image. Without an
// audio device the game runs silent.
#pragma once
#include <map>
#include <set>

#include "Engine/Backend.h"

struct Mix_Chunk;

namespace Engine {

class SdlMedia final : public MediaBackend {
 public:
  SdlMedia();
  ~SdlMedia() override;
  SdlMedia(const SdlMedia&) = delete;
  SdlMedia& operator=(const SdlMedia&) = delete;

  // Plays on a free channel; a sound that cannot be read is skipped with one warning.
  void PlaySound(const Sound& sound) override;
  ClipInfo GetClipInfo(const Clip& clip) override;
  bool HasAudio() const { return open_; }

 private:
  Mix_Chunk* Chunk(const Sound& sound);

  bool subsystem_ = false;
  bool open_ = false;
  std::map<int, Mix_Chunk*> chunks_;  // by asset id; null: unreadable
};

}  // namespace Engine
