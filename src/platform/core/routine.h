#pragma once
// Routines: C++20 coroutines that run across frames.
//
//   Routine BlackOut() {
//     co_await Seconds(2);          // scaled game time; stands still at time scale 0
//     blackOut->SetActive(true);
//     co_await NextFrame();
//     co_await Until([this] { return done; });  // tested once a frame
//     co_await EndOfFrame();        // after rendering, before destruction
//   }
//   StartRoutine(BlackOut());
//
// A routine runs up to its first wait at once. It ends when its object is
// hidden or destroyed, when StopAllRoutines is called, or when it returns.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

struct RoutineWait {
  enum class Kind { None, Frame, EndOfFrame, Seconds, Until } kind = Kind::None;
  double seconds = 0;  // with Seconds: how long, turned into a due time when scheduled
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !h_ || h_.done(); }
  // Runs to the next wait; rethrows what the body threw.
  void Resume();
  const RoutineWait& Wait() const { return h_.promise().wait; }

 private:
  Handle h_ = nullptr;
};

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Seconds(double s) { return {{RoutineWait::Kind::Seconds, s, {}}}; }
inline WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter Until(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace platform
