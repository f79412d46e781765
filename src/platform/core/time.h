#pragma once
// Game time for one world. Scaled time drives physics steps, delayed calls and
// timed waits; at time scale 0 they all stand still while frames go on.
namespace platform {

struct Time {
  static constexpr float kFixedStep = 0.02f;

  float timeScale = 1;
  float deltaTime = 0;          // scaled; inside a physics step: the step length
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = kFixedStep;
  double time = 0;              // scaled seconds since the world began
  double unscaledTime = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace platform
