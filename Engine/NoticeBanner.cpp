/*
 * Shows the player one message at a time, taken from a queue of posted texts or, when that is
 * empty, from a standing text polled on each update. Post, Dismiss and OnUpdate change those
 * sources and then call Refresh, the one place that picks the message, fills the label and shows
 * or hides the strip. The full-screen form uses the same objects but cannot be dismissed.
 */
#include "Engine/NoticeBanner.h"

#include <algorithm>
#include <utility>

#include "Engine/Game.h"
#include "Engine/Scene.h"
#include "Engine/SqliteKeyValueStore.h"

namespace Engine {

namespace {

// Above every scene's canvases, below a full-screen rewarded video.
constexpr int kSortOrder = 1 << 19;
constexpr float kStripHeight = 120;

}  // namespace

// The banner component sits on the root and not on the strip, so hiding the strip does not switch
// off the object whose updates poll the standing text. HoldCreation and ReleaseCreation must stay
// paired around the building.
NoticeBanner* NoticeBanner::Build(Game& game, bool fullScreen) {
  Scene& scene = game.PersistentScene();
  scene.HoldCreation();
  const float w = Viewport::kCanvasWidth, h = Viewport::kCanvasHeight;
  SceneObject* root = scene.CreateObject(NoticeBanner::ObjectName, nullptr, Space::Canvas);
  root->sortOrder = kSortOrder;

  SceneObject* strip = root->CreateChild(NoticeBanner::StripName);
  // Positions are centres: the strip's y is 120 / 2 + 8 = 68, so it spans 8 to 128, matching the 8
  // left free at either side by the width.
  strip->localPosition = fullScreen ? Vec3{w / 2, h / 2, 0} : Vec3{w / 2, kStripHeight / 2 + 8, 0};
  strip->size = fullScreen ? Vec2{w, h} : Vec2{w - 16, kStripHeight};
  auto* backdrop = strip->AddComponent<Image>();
  backdrop->solidWhenEmpty = true;
  backdrop->color = fullScreen ? Color{0.08f, 0.06f, 0.08f, 1} : Color{0.35f, 0.08f, 0.06f, 0.94f};
  backdrop->blocksPointer = true;

  SceneObject* text = strip->CreateChild(NoticeBanner::TextName);
  text->size = fullScreen ? Vec2{w - 60, h / 2} : Vec2{w - 40, kStripHeight - 12};
  auto* label = text->AddComponent<TextLabel>();
  label->fontSize = fullScreen ? 26 : 20;
  label->color = {1, 0.95f, 0.85f, 1};

  auto* banner = root->AddComponent<NoticeBanner>();
  banner->strip_ = strip;
  banner->label_ = label;
  if (!fullScreen) {
    auto* button = strip->AddComponent<Button>();
    button->AddListener(banner, [banner] { banner->Dismiss(); });
  }
  strip->SetActive(false);
  scene.ReleaseCreation();
  return banner;
}

NoticeBanner* NoticeBanner::Open(Game& game) { return Build(game, false); }

// The damage text is read once, here, and an empty one is ignored by Post; the problem text is
// asked for again on every update.
NoticeBanner* NoticeBanner::OpenForSave(Game& game, const SqliteKeyValueStore& store) {
  NoticeBanner* banner = Open(game);
  banner->Post(store.PlayerDamageText());
  // The store outlives the game, and so this banner.
  banner->standing = [&store] { return store.PlayerProblemText(); };
  return banner;
}

// Counts the lines the label will need by walking the UTF-8 text character by character. Seventeen
// Chinese characters fill a line of 34 and the eighteenth starts the next. Text that reaches an
// eleventh line is cut where that line would begin, leaving ten lines and the note.
std::string NoticeBanner::FitFullScreen(std::string text) {
  // The label's width in half-width characters at its size: a Chinese character takes two.
  constexpr int kLineWidth = 34;
  int lines = 1, width = 0;
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // The lead byte gives the sequence length; a stray continuation byte counts as one, so broken
    // text still moves the walk forward.
    const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    const int w = c == '\n' ? 0 : c < 0x80 ? 1 : 2;
    if (c == '\n' || width + w > kLineWidth) {
      ++lines;
      width = 0;
    }
    width += w;
    if (lines > kFullScreenLines - 1) {  // one line for the note
      // Cut at this character, never inside one (nor inside a broken sequence's tail).
      while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
      text.resize(at);
      while (!text.empty() && text.back() == '\n') text.pop_back();
      return text + "…\n" + CutNote;
    }
    at += std::min(length, text.size() - at);
  }
  return text;
}

// fullScreen_ must be set before Post, because Post refreshes the label at once and would
// otherwise add the hint to tap.
NoticeBanner* NoticeBanner::OpenFullScreen(Game& game, std::string text) {
  NoticeBanner* banner = Build(game, true);
  banner->fullScreen_ = true;
  banner->Post(FitFullScreen(std::move(text)));
  return banner;
}

void NoticeBanner::Post(std::string text) {
  // An empty text at the front of the queue would hide the strip and hold back the messages behind
  // it until dismissed.
  if (text.empty()) return;
  posted_.push_back(std::move(text));
  Refresh();
}

// Follows the order of Refresh: a posted message is on screen before a standing one, so it is the
// one removed. A standing text is only remembered as put away, since its source may go on
// returning it.
void NoticeBanner::Dismiss() {
  if (fullScreen_) return;
  if (!posted_.empty())
    posted_.pop_front();
  else
    dismissedStanding_ = standingText_;
  Refresh();
}

void NoticeBanner::OnUpdate(float) {
  std::string now = standing ? standing() : std::string();
  // If "A" is put away, turns empty and later returns as "A", the change to empty clears the
  // remembered text, so "A" is shown again.
  if (now != standingText_) {
    standingText_ = std::move(now);
    // A new message comes back even if the last one was put away.
    if (standingText_ != dismissedStanding_) dismissedStanding_.clear();
    Refresh();
  }
}

void NoticeBanner::Refresh() {
  if (!posted_.empty())
    shown_ = posted_.front();
  else if (!standingText_.empty() && standingText_ != dismissedStanding_)
    shown_ = standingText_;
  else
    shown_.clear();
  // The tap hint goes into the label only, so shown_ and Shown() keep the bare message.
  if (label_) label_->text = shown_.empty() || fullScreen_ ? shown_ : shown_ + "\n（点击关闭）";
  if (strip_) strip_->SetActive(!shown_.empty());
}

}  // namespace Engine
