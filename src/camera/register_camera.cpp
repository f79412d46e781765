#include "platform/core/registry.h"

namespace game {

// The photo camera and the colour filter register here, one line each.
void RegisterCameraTypes(platform::TypeRegistry& r) { (void)r; }

}  // namespace game
