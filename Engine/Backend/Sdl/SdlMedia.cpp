#include "Engine/Backend/Sdl/SdlMedia.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

// Every SDL_mixer function the game calls, once: its field in Mixer and its name in the
// library. Both ways of binding them (linked in, or loaded by name) read this one list.
#define RINGFIGHT_MIXER_FUNCTIONS(X)        \
  X(Init, Mix_Init)                         \
  X(Quit, Mix_Quit)                         \
  X(OpenAudio, Mix_OpenAudio)               \
  X(CloseAudio, Mix_CloseAudio)             \
  X(AllocateChannels, Mix_AllocateChannels) \
  X(HaltChannel, Mix_HaltChannel)           \
  X(LoadWAV, Mix_LoadWAV)                   \
  X(FreeChunk, Mix_FreeChunk)               \
  X(PlayChannel, Mix_PlayChannel)           \
  X(Pause, Mix_Pause)                       \
  X(Resume, Mix_Resume)                     \
  X(LoadMUS, Mix_LoadMUS)                   \
  X(FreeMusic, Mix_FreeMusic)               \
  X(PlayMusic, Mix_PlayMusic)               \
  X(HaltMusic, Mix_HaltMusic)               \
  X(PauseMusic, Mix_PauseMusic)             \
  X(ResumeMusic, Mix_ResumeMusic)           \
  X(Volume, Mix_Volume)                     \
  X(VolumeMusic, Mix_VolumeMusic)

struct Mixer {
#define RINGFIGHT_MIXER_FIELD(field, function) decltype(&function) field = nullptr;
  RINGFIGHT_MIXER_FUNCTIONS(RINGFIGHT_MIXER_FIELD)
#undef RINGFIGHT_MIXER_FIELD
  std::string error;  // why it could not be loaded; empty once loaded
};

#ifdef __EMSCRIPTEN__
// The browser build links SDL_mixer in: nothing to load, and no start-up cost to spare.
const Mixer& LoadMixer() {
  static const Mixer mixer = [] {
    Mixer m;
#define RINGFIGHT_MIXER_LINKED(field, function) m.field = function;
    RINGFIGHT_MIXER_FUNCTIONS(RINGFIGHT_MIXER_LINKED)
#undef RINGFIGHT_MIXER_LINKED
    return m;
  }();
  return mixer;
}
#else
// SDL_mixer is loaded when the audio device opens, not with the program: it and its codec and
// synthesiser libraries are dozens of shared objects, several milliseconds of dynamic linking
// before the first frame. The game does not link it (the build links with --as-needed).
#if defined(_WIN32)
constexpr const char* kMixerLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kMixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

template <class F>
bool Bind(void* lib, const char* name, F& fn, std::string& error) {
  fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  if (!fn) error = SDL_GetError();
  return fn != nullptr;
}

// Loaded once for the process and kept: its audio thread may outlive any one SdlMedia.
const Mixer& LoadMixer() {
  static const Mixer mixer = [] {
    Mixer m;
    void* lib = SDL_LoadObject(kMixerLibrary);
    if (!lib) {
      m.error = SDL_GetError();
      return m;
    }
    bool ok = true;
#define RINGFIGHT_MIXER_LOADED(field, function) ok = ok && Bind(lib, #function, m.field, m.error);
    RINGFIGHT_MIXER_FUNCTIONS(RINGFIGHT_MIXER_LOADED)
#undef RINGFIGHT_MIXER_LOADED
    if (!ok) {
      SDL_UnloadObject(lib);
      return Mixer{.error = m.error};
    }
    return m;
  }();
  return mixer;
}
#endif
#undef RINGFIGHT_MIXER_FUNCTIONS

}  // namespace

SdlMedia::SdlMedia(AudioStart start) {
  if (start == AudioStart::Now) OpenAudio();
}

void SdlMedia::OpenAudio() {
  if (tried_) return;
  tried_ = true;
  const Mixer& mix = LoadMixer();
  if (!mix.error.empty()) {
    Log::Warning("no SDL_mixer (" + mix.error + "); the game runs silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  mix.Init(MIX_INIT_OGG);
  if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  open_ = true;
  mix.AllocateChannels(16);
  ApplyVolumes();
  UpdateMusic();  // a tune asked for before the device opened
}

SdlMedia::~SdlMedia() {
  if (!subsystem_) return;  // SDL_mixer was never started
  const Mixer& mix = LoadMixer();
  if (open_) {
    mix.HaltChannel(-1);
    mix.HaltMusic();
  }
  for (auto& [id, chunk] : chunks_)
    if (chunk) mix.FreeChunk(chunk);
  for (auto& [id, music] : musics_)
    if (music) mix.FreeMusic(music);
  if (open_) mix.CloseAudio();
  mix.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMedia::Chunk(const Sound& sound) {
  int id = sound.entry->id;
  if (auto it = chunks_.find(id); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = LoadMixer().LoadWAV(sound.entry->fullPath.c_str());
  if (!chunk) Log::Warning("sound \"" + sound.Path() + "\" cannot be read: " + Mix_GetError());
  chunks_[id] = chunk;
  return chunk;
}

void SdlMedia::PlaySound(const Sound& sound) {
  if (!sound || paused_) return;
  OpenAudio();
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(sound);
  if (!chunk) return;
  const Mixer& mix = LoadMixer();
  if (mix.PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel busy: a few more rather than dropping the sound.
  int channels = mix.AllocateChannels(-1);
  if (channels < 64) {
    mix.AllocateChannels(channels * 2);
    ApplyVolumes();  // the new channels start at full volume
    mix.PlayChannel(-1, chunk, 0);
  }
}

Mix_Music* SdlMedia::Music(const Sound& sound) {
  int id = sound.entry->id;
  if (auto it = musics_.find(id); it != musics_.end()) return it->second;
  Mix_Music* music = LoadMixer().LoadMUS(sound.entry->fullPath.c_str());
  if (!music) Log::Warning("music \"" + sound.Path() + "\" cannot be read: " + Mix_GetError());
  musics_[id] = music;
  return music;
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

// Brings the stream to the tune asked for; held while paused and until the device is open.
void SdlMedia::UpdateMusic() {
  if (!open_ || paused_) return;
  int want = music_ ? music_.entry->id : -1;
  if (want == playingMusic_) return;
  const Mixer& mix = LoadMixer();
  if (playingMusic_ != -1) mix.HaltMusic();
  playingMusic_ = -1;
  if (want == -1) return;
  Mix_Music* m = Music(music_);
  if (!m) return;
  if (mix.PlayMusic(m, -1) == 0) {
    mix.ResumeMusic();  // a stream paused before stays paused across a new tune otherwise
    playingMusic_ = want;
  }
}

void SdlMedia::SetSoundsPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!open_) return;
  const Mixer& mix = LoadMixer();
  if (paused) {
    mix.Pause(-1);
    mix.PauseMusic();
  } else {
    mix.Resume(-1);
    mix.ResumeMusic();
    UpdateMusic();
  }
}

void SdlMedia::SetVolumes(float effects, float music) {
  effects_ = effects;
  musicVolume_ = music;
  ApplyVolumes();
}

void SdlMedia::ApplyVolumes() {
  if (!open_) return;
  auto level = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); };
  const Mixer& mix = LoadMixer();
  mix.Volume(-1, level(effects_));
  mix.VolumeMusic(level(musicVolume_));
}

ClipInfo SdlMedia::GetClipInfo(const Clip& clip) { return SdlClipLoader::Info(clip); }

}  // namespace Engine
