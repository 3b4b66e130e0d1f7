#pragma once
// The game clock. Advanced only by the engine, one fixed step per frame.

namespace platform {

class Engine;

class GameClock {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  float time() const { return time_; }            // game time, seconds
  float deltaTime() const { return deltaTime_; }  // this frame's game step; 0 while frozen
  float unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return kStep; }
  float timeScale() const { return timeScale_; }
  // Negative or non-finite values become 0, values above kMaxTimeScale are capped; a change
  // emits a "timescale" event.
  void setTimeScale(float scale);
  static constexpr float kMaxTimeScale = 100;
  int targetFrameRate = 60;

 private:
  friend class Engine;
  void advance();
  Engine* engine_ = nullptr;
  float time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, timeScale_ = 1;
  double exactTime_ = 0, exactUnscaled_ = 0;  // accumulated without float drift
};

}  // namespace platform
