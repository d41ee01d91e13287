// SceneObject: a node of a scene: name, shown flag, parent and ordered children (sibling order is
// draw order), a transform, a size used for drawing and hit tests, and its components.
// Positions are in the space of the object's root: world units (10 from bottom to top of the
// screen, origin at the centre, y up) or canvas pixels (540x960 reference, origin top-left, y down).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Ref.h"

namespace Engine {

class Scene;
class Component;
class OpacityGroup;

enum class Space { World, Canvas };

class SceneObject : public Trackable {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  std::string name;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec2 size;                  // drawn and hit-tested size before scale, in the object's space
  bool acceptsInput = false;  // the scene makes a plain object a pointer target
  // A target of pointer hit tests: acceptsInput, or a component that wants the pointer now.
  bool TakesPointer() const;
  int sortOrder = 0;  // roots only: lower draws first

  Scene& GetScene() const { return *scene_; }
  Space GetSpace() const;
  void SetSpace(Space space) { space_ = space; }  // meaningful on roots

  void SetActive(bool active);
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  bool IsDestroyed() const { return destroyed_; }

  SceneObject* Parent() const { return parent_; }
  // Moves this object under newParent (null: a root of its scene), appended last. A move under
  // itself or one of its descendants is refused with a log line. While the list of siblings it
  // leaves is being walked (its siblings are being shown or hidden, so this is called from one of
  // their callbacks) the move waits until that walk ends, so no sibling misses its callbacks.
  void SetParent(SceneObject* newParent);
  size_t ChildCount() const;
  SceneObject* Child(size_t index) const;  // index among the children not yet destroyed
  std::vector<SceneObject*> Children() const;
  // The children not yet destroyed, read in place rather than copied: for a walk that does not
  // add, move or reorder children while it reads them (use Children() for one that may).
  class ChildView {
   public:
    using Owned = std::unique_ptr<SceneObject>;
    class Iterator {
     public:
      Iterator(const Owned* at, const Owned* end) : at_(at), end_(end) { Skip(); }
      SceneObject* operator*() const { return at_->get(); }
      Iterator& operator++() {
        ++at_;
        Skip();
        return *this;
      }
      bool operator!=(const Iterator& other) const { return at_ != other.at_; }

     private:
      void Skip() {
        while (at_ != end_ && (*at_)->destroyed_) ++at_;
      }
      const Owned* at_;
      const Owned* end_;
    };
    explicit ChildView(const std::vector<Owned>& children) : children_(children) {}
    Iterator begin() const { return {children_.data(), children_.data() + children_.size()}; }
    Iterator end() const { return {children_.data() + children_.size(), children_.data() + children_.size()}; }

   private:
    const std::vector<Owned>& children_;
  };
  ChildView ChildObjects() const { return ChildView(children_); }
  // Changes whenever a child comes or goes, is reordered, or is shown or hidden itself: what
  // places the children (a layout) has nothing to do while it stays the same.
  uint64_t ChildrenVersion() const { return childrenVersion_; }
  int SiblingIndex() const;
  // Like SetParent, a change of order during a walk of the siblings waits for its end.
  void SetSiblingIndex(int index);

  // "A/B/C" below this object, each step a child by name; null when missing.
  SceneObject* Find(std::string_view path) const;
  // First descendant with that name, depth first.
  SceneObject* FindDeep(std::string_view name) const;

  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  Vec3 WorldScale() const;

  SceneObject* CreateChild(std::string childName);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (auto* t = GetComponent<T>(); t && (includeHidden || ActiveInHierarchy())) return t;
    for (auto& child : children_) {
      if (child->destroyed_ || (!includeHidden && !child->active_)) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeHidden)) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  void Destroy();

 private:
  friend class Scene;
  friend class Game;
  void Attach(std::unique_ptr<Component> c);
  static bool ComponentDestroyed(const Component* c);
  void ActivationChanged(bool nowActive);
  // Moves and reorders of children asked for while the children are walked wait in
  // pendingMoves_ and are made, in the order asked, when the outermost walk ends.
  struct PendingMove {
    Ref<SceneObject> child;
    Ref<SceneObject> newParent;  // for a move
    bool toRoot = false;         // a move to the roots of the scene
    bool reorder = false;        // SetSiblingIndex(siblingIndex) instead of a move
    int siblingIndex = 0;
  };
  class ChildWalk;
  void ApplyPendingMoves();
  void MoveNow(SceneObject* newParent);
  void MarkDestroyed();
  void ForgetDestroyedChildren();
  void SetSceneRecursive(Scene* scene);

  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<PendingMove> pendingMoves_;
  int childWalks_ = 0;
  uint64_t childrenVersion_ = 0;
  const OpacityGroup* opacity_ = nullptr;  // the first one attached: the draw walk reads it often
  bool active_ = true;
  bool destroyed_ = false;
  Space space_ = Space::World;
};

}  // namespace Engine
