#include "platform/core/routine.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::Resume() {
  if (Done()) return;
  h_.promise().wait = {};
  h_.resume();
  if (auto e = h_.promise().error) {
    h_.promise().error = nullptr;
    std::rethrow_exception(e);  // the routine is finished; the world logs this
  }
}

}  // namespace platform
