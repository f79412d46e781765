#pragma once
// Thirty-two layers; the named ones are fixed for every level so that masks
// in scene files mean the same everywhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;

struct LayerMask {
  std::uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer & 1u); }
  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  // Every layer but "Ignore Raycast": what a ray cast uses when no mask is given.
  static LayerMask DefaultRaycast() { return {~(1u << kIgnoreRaycastLayer)}; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// Layer index by name (-1 when unknown) and name by index ("" when unnamed).
int LayerIndex(std::string_view name);
std::string_view LayerName(int layer);

}  // namespace platform
