// Animation, sound and video components.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/DrawList.h"

namespace Engine {

class Image;

struct AnimationClip {
  std::string name;
  std::vector<Picture> frames;
  float frameSeconds = 0.15f;
  bool loop = true;
  std::string whileFlag;      // a looping clip that plays while this flag is set
  std::string triggerFlag;    // a one-shot clip that starts when this flag is set...
  bool consumesFlag = false;  // ...and clears it as it starts
  int triggerFlagId = 0;      // a trigger flag by numeric id instead of by name (0: none)
};

// Boolean flags by name or id that choose the clip shown on an image. clips[0] is the idle clip.
class Animator : public Component {
 public:
  Ref<Image> target;
  std::vector<AnimationClip> clips;

  static int FlagId(std::string_view name);
  void SetBool(std::string_view name, bool value) { SetBool(FlagId(name), value); }
  void SetBool(int id, bool value) { flags_[id] = value; }
  bool GetBool(std::string_view name) const { return GetBool(FlagId(name)); }
  bool GetBool(int id) const;
  const std::string& CurrentClip() const;

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  // On a clip of one picture with no flag asking for another: each frame shows the same.
  bool AtRest() const override;

 private:
  void Play(int clip);
  void ShowFrame();
  std::unordered_map<int, bool> flags_;
  int current_ = -1;
  float clipTime_ = 0;
  bool oneShot_ = false;
};

// Plays its clip once per Play. A looping source is background music instead: its clip goes to the
// one music stream and loops there until the source stops, is hidden or destroyed, or another tune
// takes the stream.
class SoundSource : public Component {
 public:
  Sound clip;
  bool loop = false;
  bool playOnShow = false;

  void Play();
  // Silences this source's music (effects, once started, play to their end).
  void Stop();

  void OnShown() override;
  void OnHidden() override;
};

// Plays a clip over its object's rectangle and reports its end.
class VideoPlayer : public Component {
 public:
  Clip clip;
  bool playOnShow = false;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // What the media backend told of the clip at the last Play (frames, lengths, readable).
  const ClipInfo& Info() const { return info_; }
  // Called when the clip has played to its end; withdrawn when the owner is destroyed or by the token.
  CallbackToken AddEndListener(const Trackable* owner, std::function<void(VideoPlayer&)> handler) {
    return endHandlers_.Add(owner, std::move(handler));
  }
  CallbackToken AddEndListener(std::function<void(VideoPlayer&)> handler) {
    return endHandlers_.Add(std::move(handler));
  }
  bool RemoveEndListener(CallbackToken token) { return endHandlers_.Remove(token); }

  void OnShown() override;
  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return !playing_; }
  void Draw(DrawContext& ctx) const override;

 private:
  CallbackList<VideoPlayer&> endHandlers_;
  ClipInfo info_;
  bool playing_ = false;
  float time_ = 0;
  int frame_ = 0;
};

}  // namespace Engine
