#include "Engine/Scene.h"

#include <algorithm>

#include "Engine/Game.h"

namespace Engine {

Scene::Scene(Game& game, int index) : game_(game), index_(index) {}

Scene::~Scene() {
  // Free objects before the scheduler, whose sequences may still point into them.
  roots_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent, Space space) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = obj.get();
  if (parent && !parent->IsDestroyed()) {
    Scene& owner = parent->GetScene();
    raw->scene_ = &owner;
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
    ++parent->childrenVersion_;
  } else {
    raw->space_ = space;
    roots_.push_back(std::move(obj));
  }
  return raw;
}

SceneObject* Scene::Instantiate(const Template& tmpl, SceneObject* parent) {
  Scene& owner = parent ? parent->GetScene() : *this;
  owner.HoldCreation();
  SceneObject* root = owner.CreateObject(tmpl.name, parent);
  try {
    if (tmpl.build) tmpl.build(*root);
  } catch (...) {
    owner.ReleaseCreation();
    throw;
  }
  owner.ReleaseCreation();
  return root;
}

Component* Scene::FindFirst(const std::type_info& kind, Component* (*is)(Component*)) const {
  Found* found = nullptr;
  // By the kind's address, not its name (a name comparison is a strcmp for every kind kept): the
  // same kind seen at two addresses (a shared library) only keeps two entries that agree.
  for (Found& f : found_)
    if (f.kind == &kind) found = &f;
  if (!found) found = &found_.emplace_back(Found{&kind, nullptr, 0, false});
  if (Component* c = found->component.Get(); c && &c->GetScene() == this) return c;
  if (found->searched && !found->component && found->version == componentsVersion_) return nullptr;
  Component* first = nullptr;
  for (auto& r : components_)
    if (Component* c = r.Get(); c && (first = is(c))) break;
  found->component = first;
  found->version = componentsVersion_;
  found->searched = true;
  return first;
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  ++componentsVersion_;
  c->order_ = ++ordered_;
  updaters_.push_back(c);
  if (holdDepth_ > 0)
    pendingCreation_.push_back(c);
  else if (c->object_->ActiveInHierarchy())
    Activate(c);
}

void Scene::ReleaseCreation() {
  if (--holdDepth_ > 0) return;
  holdDepth_ = 0;
  // Callbacks may create more components; those run through Register as usual.
  auto pending = std::move(pendingCreation_);
  pendingCreation_.clear();
  for (auto& r : pending)
    if (Component* c = r.Get(); c && c->object_->ActiveInHierarchy()) Activate(c);
}

void Scene::Activate(Component* c) {
  if (c->destroyed_) return;
  startsPending_ = true;
  if (holdDepth_ > 0) {
    pendingCreation_.push_back(c);
    return;
  }
  if (!c->created_) {
    c->created_ = true;
    c->OnCreate();
  }
  if (!c->destroyed_ && !c->shown_ && c->object_->ActiveInHierarchy()) {
    c->shown_ = true;
    if (c->parked_) Unpark(c);
    c->OnShown();
  }
}

void Scene::Deactivate(Component* c) {
  if (!c->shown_) return;
  c->shown_ = false;
  scheduler_.StopAllOf(c);
  c->OnHidden();
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  bool wasActive = object->ActiveInHierarchy();
  // Hidden first (no more callbacks or input), then the destroyed callbacks, then refs go null.
  object->MarkDestroyed();
  anyDestroyed_ = true;
  std::vector<SceneObject*> stack{object};
  std::vector<Component*> comps;
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) comps.push_back(c.get());
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (wasActive) Deactivate(c);
    c->shown_ = false;
    scheduler_.StopAllOf(c);
  }
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (c->created_) c->OnDestroyed();
  }
  stack.push_back(object);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->MarkDead();
    for (auto& c : o->components_) static_cast<Trackable*>(c.get())->Token()->alive = false;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

SceneObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->destroyed_ || r->name != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* Scene::FindDeep(std::string_view name) const {
  for (auto& r : roots_) {
    if (r->destroyed_) continue;
    if (r->name == name) return r.get();
    if (auto* found = r->FindDeep(name)) return found;
  }
  return nullptr;
}

void Scene::RunStarts() {
  // Only a creation or a show makes a component due for its start: with neither since the last
  // pass there is nothing to look for. Components created by a start get theirs in the same pass.
  if (!startsPending_) return;
  startsPending_ = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].Get();
    if (!c || c->started_ || !c->created_ || !c->IsActive()) continue;
    c->started_ = true;
    c->OnStart();
  }
}

void Scene::Unpark(Component* c) {
  c->parked_ = false;
  // Before the first that came after it (destroyed ones, not yet dropped, are passed over).
  auto at = std::find_if(updaters_.begin(), updaters_.end(), [c](const Ref<Component>& r) {
    const Component* x = r.Get();
    return x != nullptr && x->order_ > c->order_;
  });
  const size_t index = static_cast<size_t>(at - updaters_.begin());
  updaters_.insert(at, c);
  // In a pass it takes its place as if it had never left: visited later in this pass when it
  // comes after the one updating now, else from the next frame, as before it was parked.
  if (inPass_) {
    if (index <= passAt_) ++passAt_;
    ++passEnd_;
  }
}

void Scene::RunUpdates(float deltaTime) {
  // The components in creation order, less those whose kind turned out to have no per-frame work
  // (pictures, labels, buttons: most of a scene), which are dropped from the list as they show it,
  // and less those hidden (parked until they show again).
  passEnd_ = updaters_.size();  // created during this pass: from the next frame on
  inPass_ = true;
  bool idle = false;
  for (passAt_ = 0; passAt_ < passEnd_; ++passAt_) {
    Component* c = updaters_[passAt_].Get();
    if (!c || !c->updates_) {
      idle = true;
      continue;
    }
    // Shown is kept as the object is shown, hidden or destroyed: no walk up to the root here.
    if (!c->shown_) {
      c->parked_ = true;
      updaters_.erase(updaters_.begin() + static_cast<std::ptrdiff_t>(passAt_));
      --passAt_;
      --passEnd_;
      continue;
    }
    if (!c->started_) continue;
    c->OnUpdate(deltaTime);
    if (!c->updates_) idle = true;
  }
  inPass_ = false;
  if (idle) std::erase_if(updaters_, [](const Ref<Component>& r) { return r.Get() == nullptr || !r->updates_; });
}

bool Scene::AtRest(double now) const {
  if (startsPending_ || anyDestroyed_) return false;
  for (const Ref<Component>& r : updaters_) {
    const Component* c = r.Get();
    if (!c || !c->updates_ || !c->started_ || !c->shown_) continue;  // RunUpdates passes over it
    if (!c->AtRest()) return false;
  }
  return scheduler_.AtRest(now);
}

void Scene::FlushDestroyed() {
  scheduler_.Flush();
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  std::erase_if(components_, [](const Ref<Component>& r) { return r.Get() == nullptr; });
  std::erase_if(pendingCreation_, [](const Ref<Component>& r) { return r.Get() == nullptr; });
  std::erase_if(updaters_, [](const Ref<Component>& r) { return r.Get() == nullptr; });
  std::erase_if(roots_, [](const std::unique_ptr<SceneObject>& r) { return r->destroyed_; });
  for (auto& r : roots_) r->ForgetDestroyedChildren();
}

void Scene::DestroyAll() {
  // By index: a destroyed callback may make a root, which goes too.
  for (size_t i = 0; i < roots_.size(); ++i) Destroy(roots_[i].get());
  FlushDestroyed();
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

}  // namespace Engine
