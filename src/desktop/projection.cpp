/*
 * Widens a camera's vertical angle on portrait pictures so that the given angle spans the width
 * instead.
 */
#include "desktop/projection.h"

#include <algorithm>
#include <cmath>

namespace desktop {

float VerticalFieldOfView(float fieldOfView, float aspect) {
  const float degrees = std::clamp(fieldOfView, 1.f, 179.f);
  // Written as a negation so that a NaN aspect also returns here.
  if (!(aspect > 0) || aspect >= 1) return degrees;
  // At 90 degrees and aspect 0.5 the half tangent is 1 / 0.5 = 2, which gives about 126.9 degrees.
  const float halfTan = std::tan(degrees * 0.5f * 3.14159265f / 180.f) / aspect;
  return std::min(179.f, 2.f * std::atan(halfTan) * 180.f / 3.14159265f);
}

}  // namespace desktop
