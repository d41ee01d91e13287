/*
 * Stands in for real media by recording the sounds, tunes and clips the game asks for, and drives
 * the game with a fixed frame time. The runner finds objects by name, queues input and steps
 * frames, so a caller can act and then look at the recorded lists.
 */
#include "Engine/Backend/Headless/HeadlessBackend.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"

namespace Engine {

// A sound asked for during a pause is dropped, not kept for later. Without a game the frame is
// noted as 0.
void HeadlessMedia::PlaySound(const Sound& sound) {
  if (soundsPaused) return;
  sounds.push_back({sound.Path(), game_ ? game_->FrameCount() : 0});
}

// Asking again for the current tune adds nothing to the list; after StopMusic the same tune is
// recorded anew.
void HeadlessMedia::PlayMusic(const Sound& music) {
  if (!music || this->music == music.Path()) return;
  this->music = music.Path();
  tunes.push_back(this->music);
}

void HeadlessMedia::StopMusic(const Sound& music) {
  if (music && this->music == music.Path()) this->music.clear();
}

ClipInfo HeadlessMedia::GetClipInfo(const Clip& clip) {
  clips.push_back(clip.Path());
  return SdlClipLoader::Info(clip);
}

size_t HeadlessMedia::CountOf(std::string_view soundPath) const {
  return static_cast<size_t>(std::count_if(sounds.begin(), sounds.end(), [&](auto& s) { return s.path == soundPath; }));
}

HeadlessRunner::HeadlessRunner(Game& game, float frameTime) : game_(game), frameTime_(frameTime) {}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) game_.Frame(frameTime_);
}

void HeadlessRunner::RunFor(double seconds) {
  // The small margin keeps rounding in the summed frame times from costing an extra frame.
  double end = game_.Time() + seconds - 1e-9;
  while (game_.Time() < end) game_.Frame(frameTime_);
}

// The condition is tested before the first frame and again after the last, ahead of the time
// limit.
bool HeadlessRunner::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
  double end = game_.Time() + maxSeconds;
  while (!pred()) {
    if (game_.Time() >= end) return false;
    game_.Frame(frameTime_);
  }
  return true;
}

// Exact lookups in both scenes come before the deep search in either.
SceneObject* HeadlessRunner::Find(std::string_view pathOrName) const {
  for (Scene* s : {&game_.ActiveScene(), &game_.PersistentScene()}) {
    if (auto* o = s->Find(pathOrName)) return o;
  }
  for (Scene* s : {&game_.ActiveScene(), &game_.PersistentScene()}) {
    if (auto* o = s->FindDeep(pathOrName)) return o;
  }
  return nullptr;
}

Vec2 HeadlessRunner::CenterOf(std::string_view pathOrName) const {
  SceneObject* o = Find(pathOrName);
  if (!o) throw std::runtime_error("no object named \"" + std::string(pathOrName) + "\" in the scene");
  return game_.WindowRectOf(*o).Center();
}

// Only queues the press; the caller must step a frame.
void HeadlessRunner::Press(std::string_view pathOrName) {
  game_.QueuePointer(PointerPhase::Pressed, CenterOf(pathOrName));
}

void HeadlessRunner::Release(std::string_view pathOrName) {
  game_.QueuePointer(PointerPhase::Released, CenterOf(pathOrName));
}

void HeadlessRunner::Click(std::string_view pathOrName) {
  Vec2 c = CenterOf(pathOrName);
  ClickAt(c);
}

// Press and release are queued together, ahead of one frame.
void HeadlessRunner::ClickAt(Vec2 windowPosition) {
  game_.QueuePointer(PointerPhase::Pressed, windowPosition);
  game_.QueuePointer(PointerPhase::Released, windowPosition);
  Step();
}

void HeadlessRunner::PressKey(Key key) {
  game_.QueueKey(key);
  Step();
}

}  // namespace Engine
