// UI widgets: pictures, text labels, buttons, progress bars, opacity groups and a grid layout.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/DrawList.h"

namespace Engine {

// A picture (or a plain colour when no picture is set) filling the object's rectangle; the fill
// fraction cuts it from its fill origin (health bars, progress bars).
class Image : public Component {
 public:
  Picture picture;
  Color color;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool solidWhenEmpty = false;  // draw a plain colour rectangle when there is no picture
  bool blocksPointer = false;   // takes the pointer (hit tests), like a panel that blocks clicks

  void SetPicture(Picture p) { picture = p; }
  bool WantsPointer() const override { return blocksPointer; }
  void Draw(DrawContext& ctx) const override;
};

// Draws its text, or what the game's translator shows for it: the text itself never changes.
class TextLabel : public Component {
 public:
  std::string text;
  Color color;
  float fontSize = 28;  // in canvas pixels for canvas objects, in world units for world objects
  TextAlign align = TextAlign::Center;

  void SetText(std::string t) { text = std::move(t); }
  void Draw(DrawContext& ctx) const override;
};

// Calls its handlers on a click. While held it looks pressed: its picture darker and what lies on
// it (the caption) a little lower.
class Button : public Component {
 public:
  bool interactable = true;
  // A handler registered for an owner never runs once that owner is destroyed; without an owner
  // it lives as long as the button. Either can be withdrawn by the token.
  CallbackToken AddListener(const Trackable* owner, std::function<void()> handler) {
    return handlers_.Add(owner, std::move(handler));
  }
  CallbackToken AddListener(std::function<void()> handler) { return handlers_.Add(std::move(handler)); }
  bool RemoveListener(CallbackToken token) { return handlers_.Remove(token); }
  // Runs the handlers as a click would.
  void Click();

  bool WantsPointer() const override { return true; }
  bool OnPointerPressed(const PointerEvent&) override;
  bool OnPointerReleased(const PointerEvent&) override;
  bool OnPointerClicked(const PointerEvent&) override;
  void OnHidden() override;

 private:
  void LookPressed(bool pressed);

  CallbackList<> handlers_;
  Color restColor_;
  std::vector<Ref<SceneObject>> lowered_;
  bool held_ = false;
};

// A value 0..1 shown as the fill of an image.
class ProgressBar : public Component {
 public:
  Ref<Image> fill;
  void SetValue(float v);
  float Value() const { return value_; }

 private:
  float value_ = 0;
};

// The opacity of everything below its object.
class OpacityGroup : public Component {
 public:
  float alpha = 1;
};

// Places the shown children in a grid: left to right, then the next row.
class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;       // 0: one row
  bool downward = true;  // rows go down the screen (canvas y grows, world y shrinks)

  void Layout();
  void OnStart() override { Layout(); }
  void OnUpdate(float) override;
  bool AtRest() const override { return true; }  // places again only when what it places changed

 private:
  struct Placement {
    uint64_t children = 0;
    Vec2 cellSize;
    Vec2 spacing;
    int columns = 0;
    bool downward = false;
    Space space = Space::World;
    bool operator==(const Placement&) const = default;
  };
  Placement last_;
  bool placed_ = false;
};

}  // namespace Engine
