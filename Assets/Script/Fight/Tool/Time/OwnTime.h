// OwnTime: a plain seconds timer with a fixed duration. Owners call Timing(frame time) once a frame
// while the timed thing runs, test IsTime(), and clear it themselves when they act on it.
#pragma once

namespace Script::Tool::Time {

class OwnTime {
 public:
  OwnTime() = default;  // duration 0: due at once
  explicit OwnTime(float time) : _time(time) {}

  float NowTime() const { return _nowTime; }
  float Time() const { return _time; }

  float AddTime(float addTime) { return _nowTime += addTime; }
  float ReduceTime(float reduceTime) { return _nowTime -= reduceTime; }
  // Adds the frame's time: what the owner's per-frame callback was given.
  void Timing(float frameTime) { _nowTime += frameTime; }
  // Adds the newest game's frame time, for callers outside a game; the game's own owners pass
  // the frame time they were given.
  void Timing();
  bool IsTime() const { return _nowTime >= _time; }
  void ClearTime() { _nowTime = 0; }

 private:
  float _nowTime = 0;
  float _time = 0;
};

}  // namespace Script::Tool::Time
