#include "Engine/Backend/Sdl/SdlMedia.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"

namespace Engine {

SdlMedia::SdlMedia() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
    return;
  }
  open_ = true;
  Mix_AllocateChannels(16);
}

SdlMedia::~SdlMedia() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (open_) Mix_CloseAudio();
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

Mix_Chunk* SdlMedia::Chunk(const Sound& sound) {
  int id = sound.entry->id;
  if (auto it = chunks_.find(id); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(sound.entry->fullPath.c_str());
  if (!chunk) Log::Warning("sound \"" + sound.Path() + "\" cannot be read: " + Mix_GetError());
  chunks_[id] = chunk;
  return chunk;
}

void SdlMedia::PlaySound(const Sound& sound) {
  if (!open_ || !sound) return;
  Mix_Chunk* chunk = Chunk(sound);
  if (!chunk) return;
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
  // Every channel busy: a few more rather than dropping the sound.
  int channels = Mix_AllocateChannels(-1);
  if (channels < 64) {
    Mix_AllocateChannels(channels * 2);
    Mix_PlayChannel(-1, chunk, 0);
  }
}

ClipInfo SdlMedia::GetClipInfo(const Clip& clip) { return SdlClipLoader::Info(clip); }

}  // namespace Engine
