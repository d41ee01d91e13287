// Component: the base of everything with behaviour on a scene object.
// Callback order, fixed: OnCreate (once, the first time its object is active in the hierarchy),
// OnShown (each time it becomes active), OnStart (once, before its first frame), OnUpdate (every
// frame while active), OnHidden (each time it stops being active), OnDestroyed (once).
#pragma once
#include <string>

#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/Sequence.h"

namespace Engine {

class SceneObject;
class Scene;
class Game;

struct DrawContext;

struct PointerEvent {
  Vec2 position;  // window pixels
  int pointerId = 0;
};

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Game& GetGame() const;
  // True while the object is active in the hierarchy and not destroyed.
  bool IsActive() const;
  template <class T>
  T* GetComponent() const;

  // Seconds of game time this frame covers: the fixed rule step in the window and, by default,
  // headless, times the game's speed in the active scene; 0 while the game is paused.
  float DeltaTime() const;

  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  bool IsSequenceRunning(SequenceHandle handle) const;

  virtual void OnCreate() {}
  virtual void OnShown() {}
  virtual void OnStart() {}
  // A kind with nothing to do every frame leaves this alone: the base marks the component as one
  // the frame loop may pass over. So an override never calls the base one.
  virtual void OnUpdate(float deltaTime);
  // Whether OnUpdate would change nothing now, with nothing else moving: when every component
  // says so, no sequence is due and no input or event waits, the frame loop passes over whole
  // frames (their time still counts) and the window sleeps until input or a timer. An update that
  // only brings what it shows in line with what others hold (a label following a number, a
  // layout following its children) may answer true: two frames with nothing else moving run it
  // before the loop rests. The default keeps a kind that does not say so awake every frame.
  virtual bool AtRest() const { return false; }
  virtual void OnHidden() {}
  virtual void OnDestroyed() {}

  // Pointer handlers answer true when they took the event; otherwise it goes on to the parent.
  virtual bool OnPointerPressed(const PointerEvent&) { return false; }
  virtual bool OnPointerReleased(const PointerEvent&) { return false; }
  virtual bool OnPointerClicked(const PointerEvent&) { return false; }
  // A component that answers true makes its object a target of pointer hit tests.
  virtual bool WantsPointer() const { return false; }
  // Drawable components add their commands for the frame.
  virtual void Draw(DrawContext&) const {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
  bool updates_ = true;  // false once the base OnUpdate ran: no per-frame work
  bool parked_ = false;  // left out of the scene's per-frame list while hidden
  uint64_t order_ = 0;   // creation order in its scene
};

}  // namespace Engine

#include "Engine/SceneObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
