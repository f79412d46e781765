/*
 * Splits time between parts with a single moving mark: each switch charges the time since the mark
 * to the current part, then moves the mark. Scripts for 2 ms, physics inside them for 3 and
 * scripts again for 1 thus gives 3 and 3, with nothing counted twice.
 */
#include "platform/core/frame_clock.h"

namespace platform {

const char* FramePartName(FramePart p) {
  // Indexed by the enum's value, so the order must match FramePart.
  static const char* kNames[kFramePartCount] = {"scripts", "physics", "navigation", "animation",
                                                 "audio",   "UI",      "render",     "other"};
  return kNames[static_cast<int>(p)];
}

void FrameClock::Charge(Clock::time_point now) {
  const double seconds = std::chrono::duration<double>(now - mark_).count();
  now_.phase[static_cast<int>(current_)] += seconds;
  if (!inFrame_) outside_ += seconds;
  mark_ = now;
}

void FrameClock::BeginFrame() {
  if (!enabled_) return;
  frameStart_ = mark_ = Clock::now();
  inFrame_ = true;
  current_ = FramePart::Other;
}

void FrameClock::EndFrame() {
  if (!enabled_ || !inFrame_) return;
  const Clock::time_point end = Clock::now();
  Charge(end);
  // Time charged between frames is already in the parts, so it is added here to keep the total
  // equal to their sum.
  now_.total = std::chrono::duration<double>(end - frameStart_).count() + outside_;
  frames_.push_back(now_);
  now_ = {};
  outside_ = 0;
  inFrame_ = false;
  current_ = FramePart::Other;
}

FramePart FrameClock::Enter(FramePart p) {
  const Clock::time_point now = Clock::now();
  if (inFrame_ || current_ != FramePart::Other) Charge(now);
  else mark_ = now;  // between frames only the scope itself counts
  const FramePart back = current_;
  current_ = p;
  return back;
}

void FrameClock::Leave(FramePart back) {
  Charge(Clock::now());
  current_ = back;
}

}  // namespace platform
