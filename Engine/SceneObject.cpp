/*
 * Keeps a tree of scene objects in which each object owns its children and components, and passes
 * changes of the tree on to the scene that runs the component callbacks. Showing, hiding and
 * moving compare the active state before and after, and only a real change walks the subtree.
 * Callbacks may change the tree under such a walk, so taking a child out or reordering it waits in
 * a queue on the parent until the walk ends. Destroyed objects stay in the lists, skipped by
 * lookups, until the scene drops them at its flush.
 */
#include "Engine/SceneObject.h"

#include <algorithm>

#include "Engine/Component.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Engine {

// Held while an object's children are walked by index; the last one out makes the moves asked for
// meanwhile.
class SceneObject::ChildWalk {
 public:
  explicit ChildWalk(SceneObject& o) : object_(o), guard_(&o) { ++o.childWalks_; }
  // Walks nest when a callback toggles the same object again, so only the one that brings the
  // count back to zero applies the queue. The guard must be tested first, since the count lives in
  // the object itself.
  ~ChildWalk() {
    if (!guard_) return;  // destroyed by a callback: its children go with it
    if (--object_.childWalks_ == 0 && !object_.pendingMoves_.empty()) object_.ApplyPendingMoves();
  }
  ChildWalk(const ChildWalk&) = delete;
  ChildWalk& operator=(const ChildWalk&) = delete;

 private:
  SceneObject& object_;
  Ref<SceneObject> guard_;
};

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {}
SceneObject::~SceneObject() {
  // Children first, then components, so a component never outlives the objects below it.
  children_.clear();
  components_.clear();
}

// The root's space decides for the whole tree; a value held by an object below it is not
// consulted.
Space SceneObject::GetSpace() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->space_;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (destroyed_ || active_ == active) return;
  bool before = ActiveInHierarchy();
  active_ = active;
  if (parent_) ++parent_->childrenVersion_;
  bool after = ActiveInHierarchy();
  // Under a hidden ancestor only the flag changes and no callback runs; the subtree gets its
  // callbacks when that ancestor shows.
  if (before != after) ActivationChanged(after);
}

void SceneObject::ActivationChanged(bool nowActive) {
  // By index with the size read afresh, since a callback may attach a component and make the
  // vector reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive)
      scene_->Activate(c);
    else
      scene_->Deactivate(c);
    if (destroyed_ || ActiveInHierarchy() != nowActive) return;  // a callback changed things under us
  }
  ChildWalk walk(*this);
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject* child = children_[i].get();
    // A child switched off itself was hidden before and stays so, whatever happens above it.
    if (!child->destroyed_ && child->active_) child->ActivationChanged(nowActive);
    if (destroyed_) return;
  }
}

void SceneObject::ApplyPendingMoves() {
  // Taken out first: the moves run callbacks, which may start another walk here and queue again.
  auto moves = std::move(pendingMoves_);
  pendingMoves_.clear();
  for (PendingMove& m : moves) {
    SceneObject* child = m.child.Get();
    if (!child || child->parent_ != this) continue;  // destroyed or moved away since
    if (m.reorder) {
      child->SetSiblingIndex(m.siblingIndex);
      continue;
    }
    SceneObject* target = m.newParent.Get();
    // A null target alone is ambiguous: with toRoot it means a move to the roots, without it the
    // new parent has died since the request.
    if (!m.toRoot && !target) {
      Log::Warning("SetParent: \"" + child->name + "\" stays where it is: the parent it was to move under is gone");
      continue;
    }
    child->SetParent(target);
  }
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // The first opacity group attached is kept, so later ones don't replace it.
  if (!opacity_) opacity_ = dynamic_cast<const OpacityGroup*>(raw);
  components_.push_back(std::move(c));
  // Last, because registering may run the creation callback at once, and that needs the owner set
  // and the component in the list.
  scene_->Register(raw);
}

bool SceneObject::ComponentDestroyed(const Component* c) { return c->destroyed_; }

bool SceneObject::TakesPointer() const {
  if (acceptsInput) return true;
  for (auto& c : components_)
    if (!c->destroyed_ && c->WantsPointer()) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent) {
  if (newParent == parent_ || destroyed_) return;
  if (newParent && newParent->destroyed_) {
    Log::Warning("SetParent: \"" + name + "\" cannot move under \"" + newParent->name + "\", which is destroyed");
    return;
  }
  // Climbs from the new parent to its root. With A/B/C, moving A under C visits C, B, then A, and
  // is refused; otherwise the three would own each other in a ring.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: \"" + name + "\" cannot move under " +
                 (p == newParent ? std::string("itself") : "its own descendant \"" + newParent->name + "\"") +
                 "; it stays where it is");
      return;
    }
  // Only a walk over the old parent matters: taking this object out would shift the indexes after
  // it, while the new parent merely gets one appended.
  if (parent_ && parent_->childWalks_ > 0) {
    PendingMove m;
    m.child = this;
    m.newParent = newParent;
    m.toRoot = newParent == nullptr;
    parent_->pendingMoves_.push_back(std::move(m));
    return;
  }
  MoveNow(newParent);
}

void SceneObject::MoveNow(SceneObject* newParent) {
  bool before = ActiveInHierarchy();
  std::unique_ptr<SceneObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
    ++parent_->childrenVersion_;
  } else {
    // Must come before the scene changes, as the old scene holds the root's ownership.
    self = scene_->ReleaseRoot(this);
  }
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (target != scene_) SetSceneRecursive(target);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    ++newParent->childrenVersion_;
  } else {
    target->AdoptRoot(std::move(self));
  }
  bool after = ActiveInHierarchy();
  // Runs once the object is in its new place, so callbacks see the finished tree.
  if (before != after) ActivationChanged(after);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  for (auto& c : components_) {
    scene_->scheduler_.MoveOwnedTo(c.get(), scene->scheduler_);
    std::erase_if(scene_->components_, [&](const Ref<Component>& r) { return r.Get() == c.get(); });
    scene->components_.push_back(c.get());
    // Makes a remembered "none" in the new scene's component lookup stale.
    ++scene->componentsVersion_;
    if (!c->started_) scene->startsPending_ = true;
    std::erase_if(scene_->updaters_, [&](const Ref<Component>& r) { return r.Get() == c.get(); });
    // A fresh number keeps the update list sorted by order, which putting a parked component back
    // relies on. Hidden ones are listed too; the next update pass parks them again.
    c->order_ = ++scene->ordered_;
    c->parked_ = false;
    if (c->updates_) scene->updaters_.push_back(c.get());
  }
  // Only after the loop, which still needs the old scene to take the components out of.
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

size_t SceneObject::ChildCount() const {
  return static_cast<size_t>(std::count_if(children_.begin(), children_.end(), [](auto& c) { return !c->destroyed_; }));
}

SceneObject* SceneObject::Child(size_t index) const {
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    // Counts down over live children only: with a destroyed one, then a and b, Child(1) passes a
    // as 1 drops to 0 and returns b.
    if (index-- == 0) return c.get();
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  for (auto& c : children_)
    if (!c->destroyed_) out.push_back(c.get());
  return out;
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  int i = 0;
  for (auto& c : parent_->children_) {
    if (c.get() == this) return i;
    if (!c->destroyed_) ++i;
  }
  return i;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_ || destroyed_) return;
  if (parent_->childWalks_ > 0) {
    PendingMove m;
    m.child = this;
    m.reorder = true;
    m.siblingIndex = index;
    parent_->pendingMoves_.push_back(std::move(m));
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  auto self = std::move(*it);
  siblings.erase(it);
  // The size no longer includes this object, so it is the end position: among four children, index
  // 9 becomes 3, and a negative one becomes 0.
  size_t pos = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(pos), std::move(self));
  ++parent_->childrenVersion_;
}

// Takes the first live match at each level without going back to a later namesake. An empty path
// gives this object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDeep(std::string_view n) const {
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    if (c->name == n) return c.get();
    if (auto* found = c->FindDeep(n)) return found;
  }
  return nullptr;
}

Vec3 SceneObject::WorldScale() const {
  Vec3 s = localScale;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = Scale(s, p->localScale);
  return s;
}

Vec3 SceneObject::WorldPosition() const {
  if (!parent_) return localPosition;
  // A parent at x 10 with scale 2 puts a local x of 3 at 16.
  return parent_->WorldPosition() + Scale(localPosition, parent_->WorldScale());
}

void SceneObject::SetWorldPosition(Vec3 position) {
  if (!parent_) {
    localPosition = position;
    return;
  }
  Vec3 ps = parent_->WorldScale();
  Vec3 d = position - parent_->WorldPosition();
  // Undoes WorldPosition: 16 under that parent gives (16 - 10) / 2 = 3. A zero scale can't be
  // divided by, so x and y become 0 while z keeps the plain difference.
  localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : d.z};
}

SceneObject* SceneObject::CreateChild(std::string childName) {
  return scene_->CreateObject(std::move(childName), this);
}

void SceneObject::Destroy() { scene_->Destroy(this); }

// Flags the whole subtree, so the active state must be read before this call; nothing is freed
// yet.
void SceneObject::MarkDestroyed() {
  destroyed_ = true;
  if (parent_) ++parent_->childrenVersion_;
  for (auto& c : children_)
    if (!c->destroyed_) c->MarkDestroyed();
}

void SceneObject::ForgetDestroyedChildren() {
  // Dropping the owning pointer frees the child with everything below it, so only survivors are
  // descended into.
  std::erase_if(children_, [](const std::unique_ptr<SceneObject>& c) { return c->destroyed_; });
  for (auto& c : children_) c->ForgetDestroyedChildren();
}

}  // namespace Engine
