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
  held_ = true;
  if (auto* img = GetComponent<Image>()) {
    restColor_ = img->color;
    img->color = {restColor_.r * 0.8f, restColor_.g * 0.8f, restColor_.b * 0.8f, restColor_.a};
  }
  return true;
}

bool Button::OnPointerReleased(const PointerEvent&) {
  if (held_)
    if (auto* img = GetComponent<Image>()) img->color = restColor_;
  held_ = false;
  return true;
}

void Button::OnHidden() {
  if (held_)
    if (auto* img = GetComponent<Image>()) img->color = restColor_;
  held_ = false;
}

bool Button::OnPointerClicked(const PointerEvent&) {
  Click();
  return true;
}

void ProgressBar::SetValue(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  if (fill) fill->fillAmount = value_;
}

void GridLayout::Layout() {
  int i = 0;
  float ySign = downward ? (Object().GetSpace() == Space::Canvas ? 1.0f : -1.0f) : 1.0f;
  for (SceneObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    int col = columns > 0 ? i % columns : i;
    int row = columns > 0 ? i / columns : 0;
    child->localPosition.x = col * (cellSize.x + spacing.x);
    child->localPosition.y = ySign * row * (cellSize.y + spacing.y);
    ++i;
  }
}

}  // namespace Engine
