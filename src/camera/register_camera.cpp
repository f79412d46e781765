/*
 * Registers the camera's two component types under the string names given here.
 */
#include "camera/captue_camera.h"
#include "camera/regular_post.h"
#include "platform/core/registry.h"

namespace game {

void RegisterCameraTypes(platform::TypeRegistry& r) {
  r.Register<CaptueCamera>("CaptueCamera");
  r.Register<RegularPost>("RegularPost");
}

}  // namespace game
