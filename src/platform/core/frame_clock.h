#pragma once
// Where a frame's time goes, by part of the frame, for --stats. Off unless
// enabled: a PartTimer on a clock that is off costs one branch.
//
// Scopes nest and time is charged to the innermost one: a ray cast made by a
// script counts as physics, not as the script's own time. Scopes outside a
// frame (pointer events between frames) are charged to the next frame.
#include <array>
#include <chrono>
#include <vector>

namespace platform {

enum class FramePart { Scripts, Physics, Navigation, Animation, Audio, Ui, Render, Other };
inline constexpr int kFramePartCount = 8;
const char* FramePartName(FramePart p);

struct FrameTiming {
  double total = 0;  // seconds
  std::array<double, kFramePartCount> phase{};
};

class FrameClock {
 public:
  void Enable(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  const std::vector<FrameTiming>& Frames() const { return frames_; }

  void BeginFrame();
  void EndFrame();
  // Switches to `p`; returns the phase to go back to.
  FramePart Enter(FramePart p);
  void Leave(FramePart back);

 private:
  using Clock = std::chrono::steady_clock;
  void Charge(Clock::time_point now);
  bool enabled_ = false;
  bool inFrame_ = false;
  FramePart current_ = FramePart::Other;
  Clock::time_point mark_{}, frameStart_{};
  double outside_ = 0;  // charged between frames
  FrameTiming now_;
  std::vector<FrameTiming> frames_;
};

class PartTimer {
 public:
  PartTimer(FrameClock& clock, FramePart p) : clock_(clock.Enabled() ? &clock : nullptr) {
    if (clock_) back_ = clock_->Enter(p);
  }
  ~PartTimer() {
    if (clock_) clock_->Leave(back_);
  }
  PartTimer(const PartTimer&) = delete;
  PartTimer& operator=(const PartTimer&) = delete;

 private:
  FrameClock* clock_;
  FramePart back_ = FramePart::Other;
};

}  // namespace platform
