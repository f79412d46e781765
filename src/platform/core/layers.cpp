/*
 * Translates between layer names and layer numbers by searching one fixed table; unknown names
 * give -1 and numbers outside the table an empty name.
 */
#include "platform/core/layers.h"

#include <array>

namespace platform {

namespace {
// A name's position is its layer number and mask bit, so moving one changes what stored masks
// mean.
constexpr std::array<std::string_view, kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "NavIgnored", "Player", "Enemy", "Interactable", "Ground", "Walls", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}

int LayerIndex(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view LayerName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kNames[layer] : std::string_view();
}

}  // namespace platform
