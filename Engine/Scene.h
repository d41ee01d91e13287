// Scene: owns its root objects, the creation-ordered list of its components and its running
// sequences. Objects destroyed during a frame are hidden and unreachable at once and freed at the
// end of that frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Component.h"
#include "Engine/SceneObject.h"
#include "Engine/Sequence.h"
#include "Engine/Template.h"

namespace Engine {

class Game;

class Scene {
 public:
  Scene(Game& game, int index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Game& GetGame() const { return game_; }
  int Index() const { return index_; }

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, Space space = Space::World);
  // Creates a copy of a template; creation callbacks of the copy run when the build is complete.
  SceneObject* Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);

  std::vector<SceneObject*> Roots() const;
  // "Root/Child/..." from the roots; null when missing.
  SceneObject* Find(std::string_view path) const;
  // First object with that name anywhere in the scene.
  SceneObject* FindDeep(std::string_view name) const;
  // The first component of that kind in creation order. What was found is kept for the next
  // call (scripts ask for the same one every frame): it stays the first of its kind until it is
  // destroyed or leaves the scene, since later ones come after it; "none" holds until a component
  // is registered in or moved into the scene.
  template <class T>
  T* FindComponent() const {
    return static_cast<T*>(FindFirst(typeid(T), [](Component* c) -> Component* { return dynamic_cast<T*>(c); }));
  }

  Scheduler& Sequences() { return scheduler_; }

  // While building is held, creation callbacks wait; they run in creation order on release.
  void HoldCreation() { ++holdDepth_; }
  void ReleaseCreation();

  // Frame steps, driven by the game.
  void RunStarts();
  void RunUpdates(float deltaTime);
  void StepSequences(double now, uint64_t frame) { scheduler_.Step(now, frame); }
  // Whether a frame at clock `now` would do nothing here: no start due, nothing destroyed to
  // free, every component that updates at rest, no sequence due.
  bool AtRest(double now) const;
  void FlushDestroyed();
  void DestroyAll();

 private:
  friend class SceneObject;
  friend class Game;
  void Register(Component* c);
  void Activate(Component* c);
  void Deactivate(Component* c);
  void AdoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);

  Game& game_;
  int index_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<Component>> components_;  // creation order
  uint64_t componentsVersion_ = 0;          // moves on as a component is registered or moved in
  struct Found {
    const std::type_info* kind = nullptr;
    Ref<Component> component;
    uint64_t version = 0;
    bool searched = false;
  };
  // The first component that `is` answers for (itself, as that kind), kept as said above.
  Component* FindFirst(const std::type_info& kind, Component* (*is)(Component*)) const;
  mutable std::vector<Found> found_;  // a few kinds
  // Those that may have per-frame work, in creation order; one found hidden by a pass is parked
  // (left out) until it shows again, when it goes back in its place.
  std::vector<Ref<Component>> updaters_;
  void Unpark(Component* c);
  uint64_t ordered_ = 0;             // creation order handed out
  size_t passAt_ = 0, passEnd_ = 0;  // the pass of RunUpdates under way
  bool inPass_ = false;
  std::vector<Ref<Component>> pendingCreation_;
  Scheduler scheduler_;
  int holdDepth_ = 0;
  bool anyDestroyed_ = false;
  bool startsPending_ = false;  // a component was created or shown since the last start pass
};

}  // namespace Engine
