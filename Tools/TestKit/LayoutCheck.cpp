/*
 * Looks at the game's current frame and gives back one readable line for each problem, or an empty
 * list. The text checks read the frame's draw list, while the picture check walks the live objects
 * of the persistent and active scenes. The overflow check needs both: the list says what is drawn
 * and where, and the walk says which object drew it, which gives the path and the panel. Nothing
 * is kept between calls.
 */
#include "Tools/TestKit/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>

#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace {

using Engine::Rect;
using Engine::SceneObject;

// Every object drawn this frame, as the game walks them to draw (shown, not destroyed), with the
// product of the opacity groups above it.
void ForEachShown(Engine::Game& game, const std::function<void(const SceneObject&, float)>& fn) {
  // An explicit stack instead of recursion. The last object pushed is visited first, so the active
  // scene comes before the persistent one and siblings come in reverse: callers must not take this
  // for the drawing order.
  std::vector<std::pair<const SceneObject*, float>> stack;
  for (Engine::Scene* scene : {&game.PersistentScene(), &game.ActiveScene()})
    for (SceneObject* root : scene->Roots()) stack.emplace_back(root, 1.0f);
  while (!stack.empty()) {
    auto [o, alpha] = stack.back();
    stack.pop_back();
    // Skipping here also leaves the children unpushed, so a hidden parent hides its whole subtree,
    // and each object's own flag is enough because its ancestors have already passed.
    if (!o->ActiveSelf() || o->IsDestroyed()) continue;
    // A group dims its own object as well as those below: 0.5 inside 0.5 gives 0.25. Objects at
    // zero opacity are still visited.
    if (auto* group = o->GetComponent<Engine::OpacityGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    fn(*o, alpha);
    for (SceneObject* child : o->Children()) stack.emplace_back(child, alpha);
  }
}

// Where the renderer puts a label of this size in its rectangle: centred when it is too wide.
Rect Placed(const Engine::DrawCommand& cmd, Engine::Vec2 size) {
  // A text 100 wide in a rectangle at x 100 and 80 wide starts at 90, so it sticks out by 10 on
  // both sides. Left and right alignment count only when the text fits.
  float x = cmd.rect.x + (cmd.rect.w - size.x) / 2;
  if (size.x <= cmd.rect.w && cmd.align == Engine::TextAlign::Left) x = cmd.rect.x;
  if (size.x <= cmd.rect.w && cmd.align == Engine::TextAlign::Right) x = cmd.rect.x + cmd.rect.w - size.x;
  return {x, cmd.rect.y + (cmd.rect.h - size.y) / 2, size.x, size.y};
}

// The slack applies to each edge, so a centred text may be up to two pixels wider than its
// rectangle and still pass.
bool Inside(const Rect& inner, const Rect& outer) {
  const float s = LayoutCheck::kSlack;
  return inner.x >= outer.x - s && inner.y >= outer.y - s && inner.x + inner.w <= outer.x + outer.w + s &&
         inner.y + inner.h <= outer.y + outer.h + s;
}

// An image with no picture still counts when it is filled with a plain colour, since it is a
// visible panel all the same.
bool DrawsPicture(const SceneObject& o) {
  auto* image = o.GetComponent<Engine::Image>();
  return image && (image->picture || image->solidWhenEmpty);
}

std::string Describe(const Rect& r) {
  std::ostringstream s;
  s << std::lround(r.w) << "x" << std::lround(r.h) << " at " << std::lround(r.x) << "," << std::lround(r.y);
  return s.str();
}

}  // namespace

std::string LayoutCheck::PathOf(const SceneObject& object) {
  std::string path = object.name;
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

// A text gives at most one line: its own label is checked first, and the panel only when the label
// holds it.
std::vector<std::string> LayoutCheck::TextOverflows(Engine::Game& game, Engine::TextMeasure& measure) {
  // The texts as the game draws them (in the language shown, say), each matched to its label by
  // the rectangle and the size it is drawn at, for the label's name and its panel.
  Engine::DrawList list;
  game.BuildDrawList(list);
  const Engine::Viewport& viewport = game.GetViewport();
  std::vector<std::pair<const SceneObject*, Engine::DrawCommand>> labels;
  ForEachShown(game, [&](const SceneObject& o, float alpha) {
    auto* label = o.GetComponent<Engine::TextLabel>();
    if (!label) return;
    // Each label is drawn alone into a list of its own, to learn the rectangle and font size its
    // commands carry. The context has to match the one the game draws with, as the match below is
    // exact.
    Engine::DrawList drawn;
    Engine::DrawContext ctx{drawn, game.WindowRectOf(o), alpha,
                            viewport.PixelsPerUnit(o.GetSpace() == Engine::Space::Canvas), o.WorldScale().x < 0};
    label->Draw(ctx);
    for (Engine::DrawCommand& cmd : drawn) labels.emplace_back(&o, std::move(cmd));
  });
  std::vector<std::string> problems;
  for (const Engine::DrawCommand& cmd : list) {
    if (cmd.kind != Engine::DrawCommand::Kind::Text) continue;
    // Stays null when no label matches; the text is then still checked against its own rectangle,
    // but there is no panel to look for.
    const SceneObject* owner = nullptr;
    for (auto& [o, mine] : labels)
      if (o && mine.rect == cmd.rect && mine.fontPixels == cmd.fontPixels) {
        owner = o;
        o = nullptr;  // taken: the next text of the same place is another label's
        break;
      }
    Engine::Vec2 size = measure.MeasureText(cmd);
    // This skip comes after the matching, so a text with no extent still uses up its label and
    // cannot leave it to another text at the same place.
    if (size.x <= 0 || size.y <= 0) continue;
    Rect box = Placed(cmd, size);
    std::string what = (owner ? PathOf(*owner) : std::string("(a text of no label)")) + " \"" + cmd.text + "\" (" +
                       std::to_string(std::lround(cmd.fontPixels)) + " px): text " + Describe(box);
    if (!Inside(box, cmd.rect)) {
      problems.push_back(what + " overflows its label " + Describe(cmd.rect));
      continue;
    }
    // Climbs from the label's parent to the first ancestor that draws something and stops there,
    // whether the text fits or not; panels further out are not checked.
    for (const SceneObject* p = owner ? owner->Parent() : nullptr; p; p = p->Parent()) {
      if (!DrawsPicture(*p)) continue;
      Rect panel = game.WindowRectOf(*p);
      if (!Inside(box, panel)) problems.push_back(what + " overflows its panel " + PathOf(*p) + " " + Describe(panel));
      break;
    }
  }
  return problems;
}

std::vector<std::string> LayoutCheck::MissingPictures(Engine::Game& game) {
  std::vector<std::string> problems;
  ForEachShown(game, [&](const SceneObject& o, float) {
    auto* image = o.GetComponent<Engine::Image>();
    if (image && !image->picture && !image->solidWhenEmpty && o.size.x > 0 && o.size.y > 0)
      problems.push_back(PathOf(o) + ": a picture box with no picture");
  });
  return problems;
}

// Decodes UTF-8 by hand. The bytes E4 B8 AD have a three-byte lead: 4, then 0x138, then 0x4E2D,
// which lies in the ideographs. Japanese kana (0x3040 to 0x30FF) fall outside the ranges and do
// not count.
bool LayoutCheck::HasChinese(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A character cut off at the end of the text ends the scan, which keeps the loop below from
    // reading past it.
    if (i + length > text.size()) break;
    uint32_t cp = length == 4 ? c & 0x07 : length == 3 ? c & 0x0F : length == 2 ? c & 0x1F : c;
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // CJK punctuation, ideographs and their extensions, full-width forms.
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF))
      return true;
    i += length;
  }
  return false;
}

// A text is excused only when the whole of it equals an allowed one; an allowed name inside a
// longer text is still reported.
std::vector<std::string> LayoutCheck::ChineseTexts(Engine::Game& game, const std::vector<std::string>& allowed) {
  Engine::DrawList list;
  game.BuildDrawList(list);
  std::vector<std::string> problems;
  for (const Engine::DrawCommand& cmd : list)
    if (cmd.kind == Engine::DrawCommand::Kind::Text && HasChinese(cmd.text) &&
        std::find(allowed.begin(), allowed.end(), cmd.text) == allowed.end())
      problems.push_back("\"" + cmd.text + "\" is shown untranslated at " + Describe(cmd.rect));
  return problems;
}
