#pragma once
// Photographs on disk: "IMG_" + number + ".png" in the data folder, RGB PNGs
// of the whole screen, written under a temporary name and renamed when
// complete, so a crash never leaves a torn photograph.
#include <memory>
#include <string>

#include "platform/content/images.h"

namespace platform {
class World;
}

namespace game {

std::string PhotoFileName(int number);  // "IMG_0.png"

// The photograph with that number; null, with a log line, when it is
// missing or not a readable PNG.
std::shared_ptr<const platform::Picture> LoadPhoto(platform::World& world, int number);

// Writes `picture` as the photograph numbered `number`, or the first number
// after it whose file is free, chosen by a rename that never replaces: a
// file already there (a photograph the stored count has lost, another
// writer's, anything else) is never touched. Returns the number used, or -1
// (logged, and told on screen) when it cannot be written.
int SavePhoto(platform::World& world, int number, const platform::Picture& picture);
// Removes the temporaries of photographs whose writer died mid-write.
void ClearPhotoLeftovers(platform::World& world);

}  // namespace game
