/*
 * Turns single values into text through one overload per type, which Cat() picks at compile time
 * for each argument. Floats and doubles share Shortest(), while Decimals() is a separate
 * fixed-point form without exponents.
 */
#include "platform/core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/object.h"

namespace platform {

namespace {
// Instantiated per type because the shortest digits depend on precision: 0.1f gives "0.1", but
// widened to double first it would give "0.10000000149011612".
template <class F> std::string Shortest(F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  std::string s(buf, end);
  // to_chars may pick exponent form for large/small magnitudes; keep it, it
  // still reads back to the same value.
  return s;
}
}  // namespace

std::string ToText(std::string_view s) { return std::string(s); }
std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
std::string ToText(const std::string& s) { return s; }
std::string ToText(bool b) { return b ? "True" : "False"; }
std::string ToText(int i) { return std::to_string(i); }
std::string ToText(long i) { return std::to_string(i); }
std::string ToText(long long i) { return std::to_string(i); }
std::string ToText(unsigned i) { return std::to_string(i); }
std::string ToText(unsigned long i) { return std::to_string(i); }
std::string ToText(float f) { return Shortest(f); }
std::string ToText(double d) { return Shortest(d); }

std::string Decimals(float x) {
  std::string t = std::to_string(x);
  // Stripping stops at the point, so whole-number zeros survive: "100000.000000" becomes "100000."
  // and then "100000".
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}

std::string ToText(const glm::vec2& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
  return buf;
}

std::string ToText(const glm::vec3& v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

// Null is tested first; a destroyed object that is still in memory also reads "null".
std::string ToText(const Entity* o) { return o && !IsDestroyed(o) ? o->Name() : "null"; }
std::string ToText(const Component* c) { return c && !IsDestroyed(c) ? c->entity().Name() : "null"; }

}  // namespace platform
