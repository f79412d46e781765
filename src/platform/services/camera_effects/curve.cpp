/*
 * Evaluates a smooth curve through timed keys and converts it to and from scene values. Read
 * enforces strictly rising times, and Evaluate and Slope depend on that because they divide by the
 * gaps between keys.
 */
#include "platform/services/camera_effects/curve.h"

#include <algorithm>

namespace platform {

namespace {

// Slope at key i: from its two neighbours inside the curve, one-sided at the ends.
float Slope(const std::vector<vec2>& k, size_t i) {
  size_t a = i == 0 ? 0 : i - 1;
  size_t b = std::min(i + 1, k.size() - 1);
  // A single key has no neighbour, so its slope is flat.
  if (a == b) return 0;
  return (k[b].y - k[a].y) / (k[b].x - k[a].x);
}

}  // namespace

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  // Finds the first key later than t. The end checks above ensure that one exists and that another
  // precedes it, so i and i + 1 are both valid.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const vec2& k) { return x < k.x; });
  size_t i = static_cast<size_t>(hi - keys.begin()) - 1;
  const vec2 p0 = keys[i], p1 = keys[i + 1];
  const float span = p1.x - p0.x;
  // For keys (0,0), (1,1), (2,0) and t = 0.5, s is 0.5, the slopes are 1 and 0, and the result is
  // 0.625.
  const float s = (t - p0.x) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis.
  return (2 * s3 - 3 * s2 + 1) * p0.y + (s3 - 2 * s2 + s) * span * Slope(keys, i) + (-2 * s3 + 3 * s2) * p1.y +
         (s3 - s2) * span * Slope(keys, i + 1);
}

Value Codec<Curve>::Write(const Curve& c) {
  Value::Array a;
  for (const vec2& k : c.keys) a.push_back(WriteFloats(&k.x, 2));
  return a;
}

bool Codec<Curve>::Read(const Value& v, const RefResolver&, Curve& out, std::string& err) {
  if (!v.IsArray()) {
    err = std::string("expected a list of [time, value] keys, got ") + v.KindName();
    return false;
  }
  Curve c;
  for (size_t i = 0; i < v.AsArray().size(); ++i) {
    vec2 k{0};
    if (!ReadFloats(v.AsArray()[i], &k.x, 2, 2, err)) {
      err = "key " + std::to_string(i) + ": " + err;
      return false;
    }
    // Written as a negated comparison so that a later key whose time is not a number is refused
    // too.
    if (!c.keys.empty() && !(k.x > c.keys.back().x)) {
      err = "key " + std::to_string(i) + ": times must rise from key to key";
      return false;
    }
    c.keys.push_back(k);
  }
  // Assigned only after every key has passed, so a failed read leaves the caller's curve
  // unchanged.
  out = std::move(c);
  return true;
}

}  // namespace platform
