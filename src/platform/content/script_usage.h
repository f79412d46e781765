#pragma once
// Which script types the shipped scenes place: every script the game
// registers should appear in at least one scene of the build list, or it is
// code that no player can ever meet.
#include <string>
#include <vector>

namespace platform {

class TypeRegistry;

// Names of the registered script types (engine components aside) that no
// scene of the build list under assetDir places, in registration order.
// Scenes that fail to load place nothing; their faults are the content
// check's business.
std::vector<std::string> UnusedScriptTypes(const TypeRegistry& types, const std::string& assetDir);

}  // namespace platform
