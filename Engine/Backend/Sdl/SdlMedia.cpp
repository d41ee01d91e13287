#include "Engine/Backend/Sdl/SdlMedia.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_mixer.h>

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
  X(Resume, Mix_Resume)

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
}

SdlMedia::~SdlMedia() {
  if (!subsystem_) return;  // SDL_mixer was never started
  const Mixer& mix = LoadMixer();
  if (open_) mix.HaltChannel(-1);
  for (auto& [id, chunk] : chunks_)
    if (chunk) mix.FreeChunk(chunk);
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
    mix.PlayChannel(-1, chunk, 0);
  }
}

void SdlMedia::SetSoundsPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!open_) return;
  if (paused)
    LoadMixer().Pause(-1);
  else
    LoadMixer().Resume(-1);
}

ClipInfo SdlMedia::GetClipInfo(const Clip& clip) { return SdlClipLoader::Info(clip); }

}  // namespace Engine
