#pragma once
// Small worlds for the physics backend tests: a scene, box helpers and a
// walker that moves a capsule the way the first-person body does.
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace platform::physics::test {

inline constexpr float kStep = 0.02f;
inline constexpr float kRadius = 0.5f;
inline constexpr float kHeight = 2.0f;
inline constexpr float kSkin = 0.08f;
inline constexpr float kStepOffset = 0.3f;
// Where a standing capsule's centre rests above the ground: half its height
// plus the skin, plus the mover's own small contact gap (under 2 cm).
inline constexpr float kRestLow = kHeight / 2 + kSkin;
inline constexpr float kRestHigh = kRestLow + 0.02f;

inline BodyDesc BoxDesc(glm::vec3 centre, glm::vec3 halfExtents, Motion motion = Motion::Static) {
  BodyDesc desc;
  desc.shape = Box{halfExtents};
  desc.pose.position = centre;
  desc.motion = motion;
  return desc;
}

class PhysicsTest : public ::testing::Test {
 protected:
  BodyId AddBox(glm::vec3 centre, glm::vec3 halfExtents, Motion motion = Motion::Static) {
    return scene.AddBody(BoxDesc(centre, halfExtents, motion));
  }
  // A 40 x 40 slab whose top face is at y = top.
  BodyId AddFloor(float top = 0.0f) { return AddBox({0, top - 0.5f, 0}, {20, 0.5f, 20}); }

  CharacterId AddCharacter(glm::vec3 centre) {
    CharacterDesc desc;
    desc.shape.radius = kRadius;
    desc.shape.height = kHeight;
    desc.shape.skinWidth = kSkin;
    desc.shape.stepOffset = kStepOffset;
    desc.position = centre;
    desc.payload = 99;
    return scene.AddCharacter(desc);
  }

  // Moves like the first-person body for `steps` physics steps: horizontal
  // velocity as given, a small downward push while grounded, gravity while
  // airborne. Returns the last move's result; `seen` collects every flag.
  MoveResult Walk(CharacterId id, glm::vec3 velocity, int steps) {
    MoveResult last;
    for (int i = 0; i < steps; ++i) {
      verticalSpeed = scene.IsGrounded(id) ? -2.0f : verticalSpeed + scene.Gravity().y * kStep;
      last = scene.Move(id, glm::vec3(velocity.x, verticalSpeed, velocity.z) * kStep);
      seen = seen | last.flags;
      scene.Step(kStep);
    }
    return last;
  }

  PhysicsScene scene;
  float verticalSpeed = 0.0f;
  CollisionFlags seen = CollisionFlags::None;
};

}  // namespace platform::physics::test
