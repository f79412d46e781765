#pragma once
// Texts built from values the way the game's log lines and labels show them:
// numbers in the shortest form that reads back to the same value, booleans as
// "True"/"False", positions as "(x, y, z)" with two decimals, objects by name.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class Entity;
class Component;
template <class T> class Ref;

std::string ToText(std::string_view s);
std::string ToText(const char* s);
std::string ToText(const std::string& s);
std::string ToText(bool b);
std::string ToText(int i);
std::string ToText(long i);
std::string ToText(long long i);
std::string ToText(unsigned i);
std::string ToText(unsigned long i);
std::string ToText(float f);
std::string ToText(double d);
// Six decimals at most, without trailing zeros: "0.0001", "100000", "2.5".
std::string Decimals(float x);
std::string ToText(const glm::vec2& v);
std::string ToText(const glm::vec3& v);
std::string ToText(const Entity* o);
std::string ToText(const Component* c);
template <class T> std::string ToText(const Ref<T>& r) { return ToText(r.get()); }

// Concatenate any mix of the above: Cat("Hammer playerpref = ", 3).
template <class... Args> std::string Cat(const Args&... args) {
  std::string out;
  (out += ... += ToText(args));
  return out;
}

}  // namespace platform
