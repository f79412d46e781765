#pragma once
// Builds a scene from its parsed file into a world. The
// shape of a scene file, in short:
//   {"name": "House", "environment": {...}, "navigation": {...}, "animation": {...},
//    "prefabLibrary": ["scenes/prefabs/ui.json"], "prefabs": {"Key": {object}},
//    "objects": [object, ...]}
//   A prefab library holds {"prefabs": {...}, "animation": {...}} shared by
//   the scenes that name it; the scene's own prefabs, clips and controllers
//   win over a library's.
//   object: {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
//            "prefab", "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, ...],
//            "children": [object, ...]}
//   An instance's components merge into the prefab's by type, its children
//   into the prefab's children of the same name; other children are added.
// References are "Path/From/Root", "#id", or "./Child" relative to the owner.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/scene_manager.h"
#include "platform/core/value.h"

namespace platform {

class World;
// Empty when `file` (named `name` under assets/sounds or assets/sprites) is a
// clip the output plays or a picture within the limits, inside `assetDir`;
// otherwise its fault.
std::string AssetFileProblem(const std::filesystem::path& assetDir, const std::string& name,
                             const std::filesystem::path& file, bool sound);

// Creates the objects, sets every field, resolves references, then runs the
// creation hooks of everything that is shown. Returns false when the file
// could not be used at all; smaller faults are collected and loading goes on.
bool BuildScene(World& world, const Value& scene, const std::string& sceneName, std::vector<ContentFault>& faults);

}  // namespace platform
