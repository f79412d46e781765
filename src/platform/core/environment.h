#pragma once
// The loaded scene's lighting the renderer reads: ambient light and fog. Kept
// by the world (core), filled by the scene loader, drawn by the window.
#include "platform/core/math.h"

namespace platform {

struct Environment {
  Color ambient{0.05f, 0.05f, 0.06f, 1};
  Color fogColor{0.01f, 0.01f, 0.015f, 1};
  float fogDensity = 0.06f;
};

}  // namespace platform
