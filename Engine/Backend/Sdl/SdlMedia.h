// Sound for the SDL backend through SDL_mixer, and clip lengths through SDL_image. Without an
// audio device the game runs silent. Opening the device can take a while (a sound server, ALSA
// probing cards), so the game opens it after its first frame is on screen (AudioStart::Later).
#pragma once
#include <map>
#include <set>

#include "Engine/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

class SdlMedia final : public MediaBackend {
 public:
  enum class AudioStart { Now, Later };
  // Later: the device opens on OpenAudio() or the first PlaySound, whichever comes first.
  explicit SdlMedia(AudioStart start = AudioStart::Now);
  ~SdlMedia() override;
  SdlMedia(const SdlMedia&) = delete;
  SdlMedia& operator=(const SdlMedia&) = delete;

  // Plays on a free channel; a sound that cannot be read is skipped with one warning.
  void PlaySound(const Sound& sound) override;
  // The tune streams from its file (OGG or WAV) and loops; it starts once the device is open.
  void PlayMusic(const Sound& music) override;
  void StopMusic(const Sound& music) override;
  void SetSoundsPaused(bool paused) override;
  // Kept until the device opens, then applied to every channel and the music stream.
  void SetVolumes(float effects, float music) override;
  ClipInfo GetClipInfo(const Clip& clip) override;
  // Opens the audio device; only the first call tries (a missing device warns once).
  void OpenAudio();
  bool HasAudio() const { return open_; }
  // The asset id of the tune on the stream, -1 for none.
  int PlayingMusic() const { return playingMusic_; }

 private:
  Mix_Chunk* Chunk(const Sound& sound);
  Mix_Music* Music(const Sound& sound);
  void UpdateMusic();
  void ApplyVolumes();

  bool tried_ = false;
  bool subsystem_ = false;
  bool open_ = false;
  bool paused_ = false;
  float effects_ = 1, musicVolume_ = 1;
  std::map<int, Mix_Chunk*> chunks_;  // by asset id; null: unreadable
  std::map<int, Mix_Music*> musics_;  // by asset id; null: unreadable
  Sound music_;                       // the tune asked for
  int playingMusic_ = -1;             // the tune on the stream (asset id), -1 for none
};

}  // namespace Engine
