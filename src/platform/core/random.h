#pragma once
// Seeded random numbers: the same seed gives the same game.
#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Whole number from min up to but excluding max (min when max <= min).
  int Range(int min, int max);
  // Float from min to max, both ends included.
  float Range(float min, float max);
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937 engine_;
};

}  // namespace platform
