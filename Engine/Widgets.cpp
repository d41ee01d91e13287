#include "Engine/Widgets.h"

#include <algorithm>

#include "Engine/Scene.h"

namespace Engine {

void Image::Draw(DrawContext& ctx) const {
  if (!picture && !solidWhenEmpty) return;
  DrawCommand cmd;
  cmd.kind = picture ? DrawCommand::Kind::Picture : DrawCommand::Kind::Solid;
  cmd.rect = ctx.rect;
  cmd.picture = picture;
  cmd.color = color;
  cmd.color.a *= ctx.alpha;
  cmd.fill = std::clamp(fillAmount, 0.0f, 1.0f);
  cmd.fillOrigin = fillOrigin;
  cmd.flipX = ctx.flipX;
  // Checked after the group alpha and the clamp, so a fully faded group or an empty bar costs no
  // command.
  if (cmd.color.a <= 0 || cmd.fill <= 0) return;
  ctx.out.push_back(std::move(cmd));
}

void TextLabel::Draw(DrawContext& ctx) const {
  if (text.empty()) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.rect = ctx.rect;
  cmd.text = ctx.translate && *ctx.translate ? (*ctx.translate)(text) : text;
  cmd.color = color;
  cmd.color.a *= ctx.alpha;
  cmd.fontPixels = fontSize * ctx.pixelsPerUnit;
  if (ctx.textScale > 1) {
    cmd.fitPixels = cmd.fontPixels;
    cmd.fontPixels *= ctx.textScale;
  }
  cmd.align = align;
  if (cmd.color.a <= 0 || cmd.fontPixels < 1) return;
  ctx.out.push_back(std::move(cmd));
}

void Button::Click() {
  if (!interactable) return;
  // A handler may add or remove handlers, or destroy the button (it is freed only after the frame).
  handlers_.Invoke();
}

bool Button::OnPointerPressed(const PointerEvent&) {
  if (!interactable) return true;
  // A second press while held must not darken again: it would save the dark colour as the rest
  // colour and lower the children twice.
  if (!held_) LookPressed(true);
  held_ = true;
  return true;
}

bool Button::OnPointerReleased(const PointerEvent&) {
  if (held_) LookPressed(false);
  held_ = false;
  return true;
}

void Button::OnHidden() {
  // A button hidden while held would otherwise come back dark, with its caption lowered.
  if (held_) LookPressed(false);
  held_ = false;
}

void Button::LookPressed(bool pressed) {
  // Canvas pixels, y down; what lies on the button moves, never the button itself, so the
  // release still lands on what was pressed.
  constexpr float kSink = 2;
  constexpr float kShade = 0.7f;
  if (auto* img = GetComponent<Image>()) {
    if (pressed) {
      restColor_ = img->color;
      img->color = {restColor_.r * kShade, restColor_.g * kShade, restColor_.b * kShade, restColor_.a};
    } else {
      img->color = restColor_;
    }
  }
  if (Object().GetSpace() != Space::Canvas) return;
  if (pressed) {
    lowered_.clear();
    for (SceneObject* child : Object().ChildObjects()) {
      child->localPosition.y += kSink;
      lowered_.emplace_back(child);
    }
  } else {
    for (auto& child : lowered_)
      if (child) child->localPosition.y -= kSink;
    lowered_.clear();
  }
}

bool Button::OnPointerClicked(const PointerEvent&) {
  Click();
  return true;
}

void ProgressBar::SetValue(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  if (fill) fill->fillAmount = value_;
}

void GridLayout::OnUpdate(float) {
  // Placed again only when what places the children changed: the children themselves (one
  // came, went, moved in the order, was shown or hidden), the grid's numbers or its space.
  Placement now{Object().ChildrenVersion(), cellSize, spacing, columns, downward, Object().GetSpace()};
  if (placed_ && now == last_) return;
  Layout();
}

void GridLayout::Layout() {
  int i = 0;
  Space space = Object().GetSpace();
  float ySign = downward ? (space == Space::Canvas ? 1.0f : -1.0f) : 1.0f;
  last_ = {Object().ChildrenVersion(), cellSize, spacing, columns, downward, space};
  placed_ = true;
  for (SceneObject* child : Object().ChildObjects()) {
    if (!child->ActiveSelf()) continue;
    int col = columns > 0 ? i % columns : i;
    int row = columns > 0 ? i / columns : 0;
    child->localPosition.x = col * (cellSize.x + spacing.x);
    child->localPosition.y = ySign * row * (cellSize.y + spacing.y);
    ++i;
  }
}

}  // namespace Engine
