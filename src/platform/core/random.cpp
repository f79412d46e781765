#include "platform/core/random.h"

namespace platform {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Inclusive of both ends: scale a 32-bit draw over [0, 1].
  double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (max - min) * u);
}

}  // namespace platform
