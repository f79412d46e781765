#pragma once
// Buttons that can never do anything: no listener in the scene, no script
// field that refers to them (a script that holds a button may show it, bind
// it or press it), and no script above them that fills its buttons while
// playing. A player who taps one gets nothing, so the content check names it.
#include <string>
#include <vector>

#include "platform/content/scene_manager.h"

namespace platform {

class World;

// Adds a fault for every idle button of the scene loaded in `world`.
void CheckIdleButtons(const World& world, const std::string& scene, std::vector<ContentFault>& faults);

}  // namespace platform
