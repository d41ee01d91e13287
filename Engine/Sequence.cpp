/*
 * Runs a scene's coroutines as a list of entries, each holding a coroutine handle, its owner and
 * its wake time. A co_await leaves its wait in the promise; Step reads that wait and calls Resume
 * once it is over, and Resume records what the coroutine asks for next. Stopping only sets a flag,
 * and Flush later destroys the frames and drops the entries. Step and Resume walk the list by
 * index because a resumed coroutine may start others and grow it, so Flush must not run inside a
 * step.
 */
#include "Engine/Sequence.h"

#include <algorithm>
#include <limits>

#include "Engine/Ref.h"

namespace Engine {

namespace {
// Frame times are summed in double; a wait that lands within this of its end counts as over.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

SequenceHandle Scheduler::Start(Sequence sequence, const Trackable* owner, double now, uint64_t frame) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->startFrame = frame;
  e->handle = sequence.Release();
  e->owner = owner;
  if (owner) e->ownerToken = owner->Token();
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  // An empty Sequence still gets an id, but it counts as ended at once and Flush drops its entry.
  if (!raw->handle) {
    raw->finished = true;
    return {raw->id};
  }
  now_ = now;
  // The first step may start more sequences and reallocate the vector; raw stays valid because
  // each Entry has its own heap allocation.
  Resume(*raw, now);
  return {raw->id};
}

Scheduler::Entry* Scheduler::FindEntry(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::Stop(SequenceHandle handle) {
  if (Entry* e = FindEntry(handle.id)) e->cancelled = true;
}

void Scheduler::StopAllOf(const Trackable* owner) {
  // A null owner matches the sequences started without one.
  for (auto& e : entries_)
    if (e->owner == owner) e->cancelled = true;
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
  Entry* e = FindEntry(handle.id);
  return e && !e->finished && !e->cancelled;
}

void Scheduler::Resume(Entry& e, double now) {
  if (e.finished || e.cancelled || e.running) return;
  if (e.ownerToken && !e.ownerToken->alive) {
    e.cancelled = true;
    return;
  }
  auto& p = e.handle.promise();
  // The old wait is cleared first, so what is read after the resume was set by this step.
  p.waitKind = WaitKind::None;
  p.until = nullptr;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (p.error) {
    auto error = p.error;
    p.error = nullptr;
    // Marked finished before the rethrow, so Flush can free the frame; the loop that wakes waiters
    // is skipped.
    e.finished = true;
    std::rethrow_exception(error);
  }
  if (e.handle.done()) {
    e.finished = true;
    // Whoever waits for this sequence goes on in the same step.
    uint64_t id = e.id;
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& w = *entries_[i];
      if (!w.finished && !w.cancelled && !w.running && w.handle.promise().waitKind == WaitKind::Sequence &&
          w.handle.promise().waitFor.id == id)
        Resume(w, now);
    }
    return;
  }
  // Counted from this step's time: a wait of 0.5 begun at 2.0 wakes at 2.5, and a Step at
  // 2.4999995 already passes within the epsilon.
  if (p.waitKind == WaitKind::Seconds) e.wakeTime = now + p.waitSeconds;
  if (p.waitKind == WaitKind::Sequence && !IsRunning(p.waitFor)) Resume(e, now);
}

bool Scheduler::AtRest(double now) const {
  for (const auto& entry : entries_) {
    const Entry& e = *entry;
    if (e.finished || e.cancelled || e.running) continue;
    const auto& p = e.handle.promise();
    switch (p.waitKind) {
      case WaitKind::Seconds:
        if (now + kTimeEpsilon >= e.wakeTime) return false;
        break;
      case WaitKind::Sequence:
        if (!IsRunning(p.waitFor)) return false;
        break;
      default:  // the next frame, or a condition that only a frame can ask
        return false;
    }
  }
  return true;
}

double Scheduler::NextWake() const {
  double wake = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    const Entry& e = *entry;
    if (!e.finished && !e.cancelled && e.handle.promise().waitKind == WaitKind::Seconds)
      wake = std::min(wake, e.wakeTime - kTimeEpsilon);
  }
  return wake;
}

void Scheduler::Step(double now, uint64_t frame) {
  now_ = now;
  const size_t count = entries_.size();  // sequences started during this step wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.cancelled || e.running) continue;
    if (frame != 0 && e.startFrame == frame) continue;  // its first step ran earlier in this frame
    auto& p = e.handle.promise();
    switch (p.waitKind) {
      case WaitKind::NextFrame:
      case WaitKind::None:
        Resume(e, now);
        break;
      case WaitKind::Seconds:
        if (now + kTimeEpsilon >= e.wakeTime) Resume(e, now);
        break;
      case WaitKind::Until:
        if (p.until && p.until()) Resume(e, now);
        break;
      case WaitKind::Sequence:
        // Catches targets that were stopped or threw, since only a normal end wakes its waiters
        // directly.
        if (!IsRunning(p.waitFor)) Resume(e, now);
        break;
    }
  }
}

void Scheduler::Flush() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    // A running coroutine is not suspended, and destroying it then would be undefined behaviour.
    if ((e->finished || e->cancelled) && !e->running) {
      if (e->handle) e->handle.destroy();
      return true;
    }
    return false;
  });
}

void Scheduler::MoveOwnedTo(const Trackable* owner, Scheduler& other) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if ((*it)->owner == owner && !(*it)->running) {
      other.entries_.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
