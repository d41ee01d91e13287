/*
 * Builds the sponsored clip as a tree of boxes and labels, then runs it from one clock. Open
 * creates the widgets first and attaches the component last, handing it references to the parts it
 * animates. From then on OnUpdate advances elapsed_, pays the reward at the end of the clip and
 * redraws through Refresh. Both ways out, the close button and the end of the linger, go through
 * Finish, where closed_ lets the closing happen once.
 */
#include "Engine/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "Engine/Game.h"
#include "Engine/Scene.h"

namespace Engine {

namespace {

// Drawn after every scene's canvases.
constexpr int kSortOrder = 1 << 20;
constexpr float kScreenWidth = 480, kScreenHeight = 420;
constexpr int kBars = 4;

SceneObject* AddBox(SceneObject* parent, std::string name, Vec3 position, Vec2 size, Color color) {
  SceneObject* o = parent->CreateChild(std::move(name));
  o->localPosition = position;
  o->size = size;
  auto* img = o->AddComponent<Image>();
  img->solidWhenEmpty = true;
  img->color = color;
  return o;
}

TextLabel* AddText(SceneObject* parent, std::string name, std::string text, Vec3 position, Vec2 size, float fontSize,
                   Color color = {}) {
  SceneObject* o = parent->CreateChild(std::move(name));
  o->localPosition = position;
  o->size = size;
  auto* label = o->AddComponent<TextLabel>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

}  // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Open(Game& game, float clipSeconds) {
  Scene& scene = game.PersistentScene();
  // Creation stays held until the component has its widget references and the first Refresh has
  // filled in the texts and positions.
  scene.HoldCreation();
  SceneObject* root = scene.CreateObject(ObjectName, nullptr, Space::Canvas);
  root->sortOrder = kSortOrder;
  const float w = Viewport::kCanvasWidth, h = Viewport::kCanvasHeight;

  // The backdrop takes every tap that misses the close button.
  SceneObject* backdrop = AddBox(root, "Backdrop", {w / 2, h / 2, 0}, {w, h}, {0.03f, 0.03f, 0.06f, 0.97f});
  backdrop->GetComponent<Image>()->blocksPointer = true;

  AddText(root, "Badge", "广告", {56, 70, 0}, {80, 40}, 22, {0.9f, 0.8f, 0.3f, 1});
  SceneObject* screen = AddBox(root, "Screen", {w / 2, 420, 0}, {kScreenWidth, kScreenHeight}, {0.2f, 0.3f, 0.5f, 1});
  std::vector<Ref<SceneObject>> bars;
  const Color barColors[kBars] = {
      {1, 0.55f, 0.2f, 0.9f}, {0.3f, 0.85f, 0.6f, 0.9f}, {0.95f, 0.3f, 0.5f, 0.9f}, {0.95f, 0.9f, 0.35f, 0.9f}};
  // Rows above and below the title, so the text stays readable.
  const float barRows[kBars] = {-170, -115, 115, 170};
  for (int i = 0; i < kBars; ++i)
    bars.push_back(AddBox(screen, "Bar" + std::to_string(i), {0, barRows[i], 0}, {60, 36}, barColors[i]));
  AddText(screen, "Title", "赞助视频", {0, -20, 0}, {kScreenWidth, 70}, 52);
  AddText(screen, "Line", "感谢观看，看完即可领取奖励", {0, 45, 0}, {kScreenWidth, 40}, 24, {1, 1, 1, 0.85f});

  SceneObject* track = AddBox(root, "Progress", {w / 2, 672, 0}, {kScreenWidth, 12}, {1, 1, 1, 0.2f});
  SceneObject* fill = AddBox(track, "Fill", {0, 0, 0}, {kScreenWidth, 12}, {1, 0.8f, 0.3f, 1});
  auto* bar = track->AddComponent<ProgressBar>();
  bar->fill = fill->GetComponent<Image>();
  TextLabel* countdown = AddText(root, "Countdown", "", {w / 2, 730, 0}, {w, 50}, 32);

  SceneObject* close = AddBox(root, CloseButtonName, {w - 76, 70, 0}, {112, 52}, {0.25f, 0.25f, 0.3f, 1});
  AddText(close, "Text", "关闭", {0, 0, 0}, {112, 52}, 26);
  auto* button = close->AddComponent<Button>();

  // The callbacks are still empty when Open returns; the caller sets onRewarded and onClosed on
  // the returned overlay, and OnUpdate and Finish skip whichever is unset.
  auto* overlay = root->AddComponent<RewardedVideoOverlay>();
  overlay->clipSeconds = clipSeconds;
  overlay->countdown_ = countdown;
  overlay->progress_ = bar;
  overlay->screen_ = screen->GetComponent<Image>();
  overlay->bars_ = std::move(bars);
  button->AddListener(overlay, [overlay] { overlay->Close(); });
  overlay->Refresh();
  scene.ReleaseCreation();
  return overlay;
}

void RewardedVideoOverlay::OnCreate() {
  GetGame().CaptureInput(&Object());
  GetGame().HoldSounds(Game::SoundHold::Video, true);
}

void RewardedVideoOverlay::OnDestroyed() {
  // Input is given up only if this overlay still holds it, so a capture taken by another object in
  // the meantime is left alone.
  if (GetGame().InputCapture() == &Object()) GetGame().CaptureInput(nullptr);
  GetGame().HoldSounds(Game::SoundHold::Video, false);
}

int RewardedVideoOverlay::SecondsLeft() const {
  float left = clipSeconds - elapsed_;
  // Rounding up keeps the number above zero until the clip is over: of 5 seconds with 4.2 elapsed,
  // 0.8 are left and 1 is shown. During the linger the difference is negative and 0 is answered.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

void RewardedVideoOverlay::Refresh() {
  if (countdown_) countdown_->text = rewarded_ ? "奖励已到账" : std::to_string(SecondsLeft()) + " 秒后获得奖励";
  // A clip of zero length counts as full, which avoids a division by zero.
  if (progress_) progress_->SetValue(clipSeconds > 0 ? elapsed_ / clipSeconds : 1);
  // The "clip": a slowly changing sky with bars sliding across it.
  if (screen_) {
    float t = elapsed_;
    // The amplitudes keep every channel inside 0 to 1: red 0.10 to 0.40, green 0.15 to 0.45, blue
    // 0.30 to 0.70.
    screen_->color = {0.25f + 0.15f * std::sin(t * 0.9f), 0.3f + 0.15f * std::sin(t * 1.3f + 2),
                      0.5f + 0.2f * std::sin(t * 0.7f + 4), 1};
  }
  for (size_t i = 0; i < bars_.size(); ++i) {
    if (!bars_[i]) continue;
    float speed = 90.0f + 45.0f * static_cast<float>(i);
    float span = kScreenWidth - 60;
    // Folding a position that runs over twice the span gives the back-and-forth motion. The span
    // is 480 - 60 = 420; bar 1 after 4 seconds is at 4 * 135 + 97 = 637, past 420, so it folds to
    // 840 - 637 = 203 and lands at 203 - 210 = -7 from the centre.
    float x = std::fmod(elapsed_ * speed + 97.0f * static_cast<float>(i), span * 2);
    if (x > span) x = span * 2 - x;  // back and forth
    bars_[i]->localPosition.x = x - span / 2;
  }
}

void RewardedVideoOverlay::OnUpdate(float deltaTime) {
  if (closed_) return;
  elapsed_ += deltaTime;
  if (!rewarded_ && elapsed_ >= clipSeconds) {
    // Set before the callback, so the reward is reported once and a Close made from inside the
    // callback counts as a close after the reward, not an early one.
    rewarded_ = true;
    if (onRewarded) onRewarded();
    // The callback may have closed the overlay; nothing more may be drawn or finished then.
    if (closed_) return;
  }
  Refresh();
  if (rewarded_ && elapsed_ >= clipSeconds + lingerSeconds) Finish(false);
}

void RewardedVideoOverlay::Close() { Finish(!rewarded_); }

void RewardedVideoOverlay::Finish(bool early) {
  if (closed_) return;
  closed_ = true;
  // The callback is copied out before Destroy, so calling it does not depend on the component's
  // members still being there. closed_ is already set, so a Close from within it returns at once.
  auto closed = onClosed;
  Object().Destroy();
  if (closed) closed(early);
}

}  // namespace Engine
