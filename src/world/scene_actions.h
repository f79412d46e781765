#pragma once
// What the doors, exits, props and scares do to the scene, in one place:
// swings to world Euler angles through the world's tweens, the angles read
// from an object, the tag of the body that entered or left a trigger volume,
// and showing or hiding a wired object.
#include <string_view>

#include "platform/core/object.h"

namespace platform {
class Collider;
class AudioSource;
}

namespace game {

// Turns `object` to the world Euler angles (degrees) over `seconds`.
void TurnTo(platform::Entity& object, const platform::vec3& worldEuler, float seconds);
platform::vec3 WorldEuler(const platform::Entity& object);
platform::vec3 LocalEuler(const platform::Entity& object);
bool BodyTagged(const platform::Collider& body, std::string_view tag);
// Hides or shows a wired object; an empty reference is a null reference.
void Show(const platform::Ref<platform::Entity>& object);
void Hide(const platform::Ref<platform::Entity>& object);

}  // namespace game
