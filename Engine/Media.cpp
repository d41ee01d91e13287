/*
 * Advances picture animations and video frames by elapsed time, and passes sounds to the game's
 * media service. Animator keeps its flags in one map: OnUpdate reads them to choose a clip, Play
 * starts it and ShowFrame copies the due picture to the target image. SoundSource holds no
 * playback state of its own, while VideoPlayer works out a frame number that Draw turns into a
 * draw command.
 */
#include "Engine/Media.h"

#include <cmath>

#include "Engine/Backend.h"
#include "Engine/Game.h"
#include "Engine/Widgets.h"

namespace Engine {

// Hashes a name into the same int key space as numeric ids, so both kinds of flag share one map.
// The result may be negative.
int Animator::FlagId(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: stable ids across runs
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

bool Animator::GetBool(int id) const {
  auto it = flags_.find(id);
  return it != flags_.end() && it->second;
}

// Until the first Play current_ is -1, which gives the empty name; that string is static so the
// returned reference stays valid.
const std::string& Animator::CurrentClip() const {
  static const std::string none;
  return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(current_)].name : none;
}

void Animator::OnCreate() {
  if (!target) target = GetComponent<Image>();
  if (!clips.empty()) Play(0);
}

// Repeats the clip choice of OnUpdate without changing anything. The two must be altered together,
// or the answer no longer tells what the next update would do.
bool Animator::AtRest() const {
  if (clips.empty()) return true;
  if (oneShot_ || current_ < 0) return false;
  const AnimationClip& c = clips[static_cast<size_t>(current_)];
  if (c.frames.size() > 1 && c.frameSeconds > 0) return false;
  // What the next OnUpdate would choose: a clip set off by its flag, else the first whose flag holds.
  int next = 0;
  for (size_t i = 0; i < clips.size(); ++i) {
    if ((!clips[i].triggerFlag.empty() && GetBool(clips[i].triggerFlag)) ||
        (clips[i].triggerFlagId != 0 && GetBool(clips[i].triggerFlagId)))
      return false;
  }
  for (size_t i = 0; i < clips.size(); ++i)
    if (!clips[i].whileFlag.empty() && GetBool(clips[i].whileFlag)) {
      next = static_cast<int>(i);
      break;
    }
  return next == current_;
}

// Requires a valid index into clips. A trigger flag that is not consumed stays set, so OnUpdate
// starts the clip again once it has run out.
void Animator::Play(int clip) {
  current_ = clip;
  clipTime_ = 0;
  AnimationClip& c = clips[static_cast<size_t>(clip)];
  oneShot_ = !c.triggerFlag.empty() || c.triggerFlagId != 0;
  if (oneShot_ && c.consumesFlag) {
    if (!c.triggerFlag.empty()) SetBool(c.triggerFlag, false);
    if (c.triggerFlagId != 0) SetBool(c.triggerFlagId, false);
  }
  ShowFrame();
}

void Animator::ShowFrame() {
  if (current_ < 0 || !target) return;
  AnimationClip& c = clips[static_cast<size_t>(current_)];
  if (c.frames.empty()) return;
  auto n = static_cast<int>(c.frames.size());
  // With 0.15 s frames and clipTime_ at 0.5, f is 3; a clip of three pictures then shows picture 0
  // if it loops and picture 2 if not.
  int f = c.frameSeconds > 0 ? static_cast<int>(std::floor(clipTime_ / c.frameSeconds)) : 0;
  f = c.loop ? f % n : std::min(f, n - 1);
  target->picture = c.frames[static_cast<size_t>(f)];
}

void Animator::OnUpdate(float deltaTime) {
  if (clips.empty()) return;
  clipTime_ += deltaTime;
  if (oneShot_) {
    AnimationClip& c = clips[static_cast<size_t>(current_)];
    // A one-shot runs for its full length, four frames of 0.15 s making 0.6 s, and no flag is
    // looked at until then.
    if (clipTime_ < c.frameSeconds * static_cast<float>(c.frames.size())) {
      ShowFrame();
      return;
    }
    oneShot_ = false;
  }
  // Clip 0 is the fallback. Triggers are tested before while-flags, and within each group the
  // earliest clip in the list wins.
  int next = 0;
  for (size_t i = 0; i < clips.size(); ++i)
    if ((!clips[i].triggerFlag.empty() && GetBool(clips[i].triggerFlag)) ||
        (clips[i].triggerFlagId != 0 && GetBool(clips[i].triggerFlagId))) {
      Play(static_cast<int>(i));
      return;
    }
  for (size_t i = 0; i < clips.size(); ++i)
    if (!clips[i].whileFlag.empty() && GetBool(clips[i].whileFlag)) {
      next = static_cast<int>(i);
      break;
    }
  // Play resets clipTime_, so it is called only on a change; otherwise a looping clip would be
  // stuck on its first picture.
  if (next != current_)
    Play(next);
  else
    ShowFrame();
}

void SoundSource::Play() {
  if (!clip) return;
  if (loop)
    GetGame().Media().PlayMusic(clip);
  else
    GetGame().Media().PlaySound(clip);
}

void SoundSource::Stop() {
  if (loop && clip) GetGame().Media().StopMusic(clip);
}

void SoundSource::OnShown() {
  if (playOnShow) Play();
}

void SoundSource::OnHidden() { Stop(); }

void VideoPlayer::Play() {
  if (!clip) return;
  info_ = GetGame().Media().GetClipInfo(clip);
  playing_ = true;
  time_ = 0;
  frame_ = 0;
}

void VideoPlayer::Stop() { playing_ = false; }

void VideoPlayer::OnShown() {
  if (playOnShow) Play();
}

void VideoPlayer::OnUpdate(float deltaTime) {
  if (!playing_) return;
  time_ += deltaTime;
  float t = time_;
  frame_ = 0;
  // Walks the frame lengths from the start each time: with lengths 0.1, 0.2 and 0.1 and time_ at
  // 0.25, 0.15 is left after the first, which gives frame 1.
  for (float s : info_.frameSeconds) {
    if (t < s) break;
    t -= s;
    ++frame_;
  }
  // The walk may have counted past the last frame, so it is set back here. playing_ is cleared
  // before the handlers run, so that one of them can call Play again without being undone.
  if (time_ >= info_.Duration()) {
    playing_ = false;
    frame_ = std::max(0, info_.frames - 1);
    endHandlers_.Invoke(*this);
  }
}

void VideoPlayer::Draw(DrawContext& ctx) const {
  // After the end or a Stop, time_ is still above zero and the frame reached stays on screen;
  // before the first update of a first Play's time, a stopped player draws nothing.
  if (!clip || (!playing_ && time_ == 0)) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::ClipFrame;
  cmd.rect = ctx.rect;
  cmd.clip = clip;
  cmd.clipFrame = std::min(frame_, std::max(0, info_.frames - 1));
  cmd.color.a = ctx.alpha;
  ctx.out.push_back(std::move(cmd));
}

}  // namespace Engine
