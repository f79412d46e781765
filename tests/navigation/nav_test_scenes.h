#pragma once
// Small worlds built from boxes, and a fixture that bakes them and drives
// time by hand in 1/60 s frames.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_world.h"

namespace navtest {

using platform::nav::AgentId;
using platform::nav::AgentParams;
using platform::nav::NavGeometry;
using platform::nav::NavWorld;

inline constexpr float kFrame = 1.0f / 60.0f;

// A floor slab 0.2 thick whose top is at y = 0, x and z from -half to half.
inline void AddFloor(NavGeometry& g, float half = 5.0f) {
  g.AddBox({-half, -0.2f, -half}, {half, 0.0f, half});
}

// A 10 x 10 m room split along z = 0 by a wall from x = -5 to x = 2; the way
// from one half to the other is the 3 m gap at x > 2.
inline NavGeometry WalledRoom() {
  NavGeometry g;
  AddFloor(g);
  g.AddBox({-5.0f, 0.0f, -0.1f}, {2.0f, 2.5f, 0.1f});
  return g;
}

class NavTest : public ::testing::Test {
 protected:
  NavWorld world{16};

  void Bake(const NavGeometry& g) {
    std::string error;
    ASSERT_TRUE(world.Bake(g.vertices, g.indices, {}, &error)) << error;
  }

  // Steps frames until `done` holds or `seconds` of game time ran out;
  // returns the game time spent.
  float StepUntil(const std::function<bool()>& done, float seconds) {
    float t = 0.0f;
    while (!done() && t < seconds) {
      world.Update(kFrame);
      t += kFrame;
    }
    return t;
  }

  void Step(float seconds) {
    StepUntil([] { return false; }, seconds);
  }
};

}  // namespace navtest
