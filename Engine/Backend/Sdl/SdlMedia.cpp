#include "Engine/Backend/Sdl/SdlMedia.h"

#include <SDL2/SDL.h>

#include <string>
#include <utility>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Backend/Sdl/SdlSoundLoader.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(int16_t));

// On the audio thread, with the device locked (SDL holds the lock around the callback).
void Fill(void* mixer, Uint8* stream, int len) {
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), len / kFrameBytes);
}

// The mixer's state is shared with the callback: every change is made under the device's lock,
// and only the change itself (decoding, reading and freeing happen outside it).
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SdlMedia::SdlMedia(AudioStart start) {
  if (start == AudioStart::Now) OpenAudio();
}

void SdlMedia::OpenAudio() {
  if (tried_) return;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = AudioMixer::kBlockFrames;
  want.callback = Fill;
  want.userdata = &mixer_;
  // No changes allowed: SDL converts to what the card takes, and the mixer always makes this.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  open_ = true;
  mixer_.SetPaused(paused_);
  UpdateMusic();  // a tune asked for before the device opened
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

SdlMedia::~SdlMedia() {
  // Closing stops the callback first: after it the mixer and the clips its voices play are free.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioMixer::Clip* SdlMedia::Effect(const Sound& sound) {
  if (sound.Late()) return nullptr;
  int id = sound.entry->id;
  if (auto it = effects_.find(id); it != effects_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<AudioMixer::Clip> clip = SdlSoundLoader::LoadClip(sound.entry->fullPath, kRate, error);
  if (!clip) Log::Warning("sound \"" + sound.Path() + "\" cannot be read: " + error);
  return (effects_[id] = std::move(clip)).get();
}

void SdlMedia::PlaySound(const Sound& sound) {
  if (!sound || paused_) return;
  OpenAudio();
  if (!open_) return;
  const AudioMixer::Clip* clip = Effect(sound);
  if (!clip) return;
  DeviceLock lock(device_);
  mixer_.Play(clip);  // with every voice busy the sound is dropped
}

void SdlMedia::PlayMusic(const Sound& music) {
  if (!music) return;
  music_ = music;
  UpdateMusic();
}

void SdlMedia::StopMusic(const Sound& music) {
  if (!music || !(music_ == music)) return;
  music_ = Sound{};
  UpdateMusic();
}

// Brings the stream to the tune asked for; held while paused and until the device is open. The
// new tune is opened, and the old one freed, with the device unlocked.
void SdlMedia::UpdateMusic() {
  if (!open_ || paused_) return;
  int want = music_ ? music_.entry->id : -1;
  if (want == playingMusic_) return;
  std::unique_ptr<MusicStream> next;
  if (want != -1 && !unreadableMusic_.count(want) && !music_.Late()) {
    std::string error;
    next = SdlSoundLoader::OpenMusic(music_.entry->fullPath, kRate, error);
    if (!next) {
      Log::Warning("music \"" + music_.Path() + "\" cannot be read: " + error);
      unreadableMusic_.insert(want);
    }
  }
  playingMusic_ = next ? want : -1;
  std::unique_ptr<MusicStream> old;
  {
    DeviceLock lock(device_);
    old = mixer_.SetMusic(std::move(next));
  }
}

void SdlMedia::SetSoundsPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!open_) return;
  {
    DeviceLock lock(device_);
    mixer_.SetPaused(paused);
  }
  // A paused device calls no callback at all: no mixing while the window is away.
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
  if (!paused) UpdateMusic();
}

void SdlMedia::SetVolumes(float effects, float music) {
  DeviceLock lock(device_);
  mixer_.SetVolumes(effects, music);
}

AudioMixer::State SdlMedia::MixerState() const {
  DeviceLock lock(device_);
  return mixer_.GetState();
}

void SdlMedia::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning(std::string("the clipboard cannot be set: ") + SDL_GetError());
}

std::string SdlMedia::ClipboardText() {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

ClipInfo SdlMedia::GetClipInfo(const Clip& clip) {
  if (clip.Late()) return ClipInfo{1, {1.0f}, false};  // read once it is here, not taken for broken now
  return SdlClipLoader::Info(clip);
}

}  // namespace Engine
