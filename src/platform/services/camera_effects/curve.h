#pragma once
// A curve through keys (time, value), for effects that follow a shape over
// time (a head bob's sway, a kick's ease). Between keys it is a cubic whose
// slope at each key comes from its neighbours, so a few keys give a smooth
// wave; before the first key and after the last it holds the end value.
// Scene files write it as a list of [time, value] pairs in rising time.
#include <string>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/math.h"

namespace platform {

struct Curve {
  std::vector<vec2> keys;  // x = time, y = value; times strictly rising

  float Evaluate(float t) const;  // 0 for a curve without keys
  float Duration() const { return keys.empty() ? 0.f : keys.back().x; }
};

template <> struct Codec<Curve> {
  static std::string Name() { return "curve"; }
  static Value Write(const Curve& c);
  static bool Read(const Value& v, const RefResolver& r, Curve& out, std::string& err);
};

}  // namespace platform
