// Timed sequences: C++20 coroutines stepped once per frame by their scene.
//   Engine::Sequence Fade() { while (...) { ...; co_await Engine::NextFrame{}; } }
// A component starts one with StartSequence; its first step runs at once. A sequence that waited
// may find its objects gone: read every Ref again after each co_await.
// When it stops for good (stopped, its owner hidden or destroyed, its scene torn down) it never
// resumes; its frame is destroyed later, running the destructors of its locals and of the
// arguments it took by value. By then the objects it refers to are destroyed, and may already be
// freed: a scene torn down frees its objects before it destroys the frames still in its scheduler
// (those of sequences with no owner, for one), and the frames of owned ones go at the end of the
// frame. So the destructor of a local may touch only what the sequence owns, Refs (they read
// null then, and letting one go touches only its life token) and what outlives scenes (records,
// the game's services); never a raw pointer or reference into the scene. Clean-up that must
// reach an object belongs in its component's OnHidden or OnDestroyed, not in a local's destructor.
#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/CompatCoroutine.h"

namespace Engine {

class Trackable;
struct LifeToken;

// Identifies one started sequence; 0 is "none".
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

enum class WaitKind { None, NextFrame, Seconds, Until, Sequence };

class Sequence {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitSeconds = 0;
    std::function<bool()> until;
    SequenceHandle waitFor;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await NextFrame{}: resume at step 3 of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// co_await Wait{s}: resume at the first frame whose game time is s seconds past the moment of the call.
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitKind = WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: resume at the first frame at which pred() answers true.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h) {
    h.promise().waitKind = WaitKind::Until;
    h.promise().until = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// co_await WaitFor{handle}: resume as soon as that sequence has ended (or at once if it is not running).
struct WaitFor {
  SequenceHandle sequence;
  bool await_ready() const noexcept { return !sequence; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().waitKind = WaitKind::Sequence;
    h.promise().waitFor = sequence;
  }
  void await_resume() const noexcept {}
};

// Owns the running sequences of one scene and steps them once per frame.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the first step at once; `owner` stops it when hidden or destroyed. `frame` is the game's
  // frame count at the call: a sequence started during a frame takes its next step in the next
  // frame, never in the sequence step of the frame that started it.
  SequenceHandle Start(Sequence sequence, const Trackable* owner, double now, uint64_t frame = 0);
  void Stop(SequenceHandle handle);
  void StopAllOf(const Trackable* owner);
  bool IsRunning(SequenceHandle handle) const;
  // Step 3 of frame `frame`: resume every sequence whose wait is over.
  void Step(double now, uint64_t frame = 0);
  // Whether a Step at `now` would resume nothing (every sequence waits for seconds not yet over
  // or for another sequence), and the earliest time a wait for seconds ends (infinity for none).
  bool AtRest(double now) const;
  double NextWake() const;
  // Frees the frames of ended and stopped sequences.
  void Flush();
  // Hands the sequences of `owner` over to another scheduler (an object moved to another scene).
  void MoveOwnedTo(const Trackable* owner, Scheduler& other);

 private:
  struct Entry {
    uint64_t id;
    Sequence::Handle handle;
    const Trackable* owner;
    std::shared_ptr<LifeToken> ownerToken;
    double wakeTime = 0;
    uint64_t startFrame = 0;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
  };
  void Resume(Entry& e, double now);
  Entry* FindEntry(uint64_t id) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  // Unique across scenes, so a handle survives a move; games on other threads draw ids too.
  inline static std::atomic<uint64_t> nextId_{1};
  double now_ = 0;
};

}  // namespace Engine
