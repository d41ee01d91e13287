// CallbackList: callbacks registered on behalf of an owner. A registration is withdrawn when its
// owner is destroyed (it is skipped from that moment and dropped at the next call) or by the
// token that Add answered. Callbacks run in registration order; a registration added while the
// list is being called waits for the next call, one withdrawn meanwhile does not run. The same
// callback may be registered twice and then runs twice.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Ref.h"

namespace Engine {

using CallbackToken = std::uint64_t;  // 0 is never handed out

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  // With no owner the registration lives as long as the list (or until withdrawn by its token).
  CallbackToken Add(const Trackable* owner, Fn fn) {
    Entry e;
    e.token = ++nextToken_;
    e.hasOwner = owner != nullptr;
    if (owner) e.owner = owner->Token();
    e.fn = std::make_shared<Fn>(std::move(fn));
    entries_.push_back(std::move(e));
    return entries_.back().token;
  }
  CallbackToken Add(Fn fn) { return Add(nullptr, std::move(fn)); }

  // Answers false when the token was not (or no longer) registered.
  bool Remove(CallbackToken token) {
    for (auto& e : entries_) {
      if (e.token == token && !e.removed) {
        e.removed = true;
        if (depth_ == 0) Prune();
        return true;
      }
    }
    return false;
  }

  // Withdraws every registration of one owner.
  void RemoveOwner(const Trackable* owner) {
    if (!owner) return;
    for (auto& e : entries_)
      if (e.hasOwner && e.owner == owner->Token()) e.removed = true;
    if (depth_ == 0) Prune();
  }

  void Clear() {
    for (auto& e : entries_) e.removed = true;
    if (depth_ == 0) Prune();
  }

  // Registrations whose owner is alive and that were not withdrawn.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      if (Live(e)) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  bool Contains(CallbackToken token) const {
    for (const auto& e : entries_)
      if (e.token == token) return Live(e);
    return false;
  }

  // Runs every live registration once, in registration order.
  void Invoke(Args... args) {
    const std::size_t end = entries_.size();  // later registrations wait for the next call
    ++depth_;
    for (std::size_t i = 0; i < end && i < entries_.size(); ++i) {
      if (!Live(entries_[i])) continue;
      std::shared_ptr<Fn> fn = entries_[i].fn;  // the entry may move while it runs
      (*fn)(args...);
    }
    --depth_;
    if (depth_ == 0) Prune();
  }

 private:
  struct Entry {
    CallbackToken token = 0;
    bool hasOwner = false;
    bool removed = false;
    std::shared_ptr<LifeToken> owner;
    std::shared_ptr<Fn> fn;
  };

  static bool Live(const Entry& e) { return !e.removed && (!e.hasOwner || (e.owner && e.owner->alive)); }

  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries_;
  CallbackToken nextToken_ = 0;
  int depth_ = 0;
};

}  // namespace Engine
