/*
 * Stateless helpers that pass calls on to the entity, its transform or the world's tweens, so
 * gameplay code has one place for them.
 */
#include "world/scene_actions.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/services/tween.h"

namespace game {

void TurnTo(platform::Entity& object, const platform::vec3& worldEuler, float seconds) {
  // The world comes from the object itself, so callers need not hold one.
  object.world().tweens().RotateToWorld(object, worldEuler, seconds);
}

platform::vec3 WorldEuler(const platform::Entity& object) { return object.transform().EulerAngles(); }
platform::vec3 LocalEuler(const platform::Entity& object) { return object.transform().LocalEulerAngles(); }

bool BodyTagged(const platform::Collider& body, std::string_view tag) { return body.entity().HasTag(tag); }

void Show(const platform::Ref<platform::Entity>& object) { object->SetActive(true); }
void Hide(const platform::Ref<platform::Entity>& object) { object->SetActive(false); }

}  // namespace game
