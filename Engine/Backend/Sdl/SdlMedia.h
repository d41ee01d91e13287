// Sound for the SDL backend: our own mixer (AudioMixer) on an SDL audio device, and clip lengths
// through SDL_image. Without an audio device the game runs silent. Opening the device can take a
// while (a sound server, ALSA probing cards), so the game opens it after its first frame is on
// screen (AudioStart::Later).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "Engine/Backend.h"
#include "Engine/Backend/Sdl/AudioMixer.h"

namespace Engine {

class SdlMedia final : public MediaBackend {
 public:
  enum class AudioStart { Now, Later };
  // What the device plays: 16-bit stereo at this rate (SDL converts for a card that differs).
  static constexpr int kRate = 44100;

  // Later: the device opens on OpenAudio() or the first PlaySound, whichever comes first.
  explicit SdlMedia(AudioStart start = AudioStart::Now);
  ~SdlMedia() override;
  SdlMedia(const SdlMedia&) = delete;
  SdlMedia& operator=(const SdlMedia&) = delete;

  // Plays on a free voice (with every voice busy, the sound is dropped); a sound that cannot be
  // read is skipped with one warning. Each sound is decoded once and kept.
  void PlaySound(const Sound& sound) override;
  // The tune streams from its file (OGG, or a WAV read whole) and loops; it starts once the
  // device is open.
  void PlayMusic(const Sound& music) override;
  void StopMusic(const Sound& music) override;
  void SetSoundsPaused(bool paused) override;
  // Kept until the device opens, then applied to every effect and the music.
  void SetVolumes(float effects, float music) override;
  ClipInfo GetClipInfo(const Clip& clip) override;
  // SDL's clipboard (the desktop's; in the browser, SDL's own for the page).
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  // Opens the audio device; only the first call tries (a missing device warns once).
  void OpenAudio();
  bool HasAudio() const { return open_; }
  // Sounds still on their way (AssetStore::ExpectLater) are silent until then, never taken for
  // unreadable; the tune asked for meanwhile starts once its file is here.
  void FilesArrived() { UpdateMusic(); }
  // The asset id of the tune on the stream, -1 for none.
  int PlayingMusic() const { return playingMusic_; }
  // What the mixer holds right now (voices playing, a tune, the pause, the volumes).
  AudioMixer::State MixerState() const;

 private:
  const AudioMixer::Clip* Effect(const Sound& sound);
  void UpdateMusic();

  bool tried_ = false;
  bool subsystem_ = false;
  bool open_ = false;
  bool paused_ = false;
  uint32_t device_ = 0;                                       // SDL_AudioDeviceID; 0 until open
  AudioMixer mixer_;                                          // fed by the device's callback, under the device's lock
  std::map<int, std::unique_ptr<AudioMixer::Clip>> effects_;  // by asset id; null: unreadable
  std::set<int> unreadableMusic_;                             // asset ids, warned about once
  Sound music_;                                               // the tune asked for
  int playingMusic_ = -1;                                     // the tune on the stream (asset id), -1 for none
};

}  // namespace Engine
