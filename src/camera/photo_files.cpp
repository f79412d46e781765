/*
 * Stores photographs as numbered PNG files and reads them back for the viewer's slots. SavePhoto
 * encodes first, then claims a file name, and the number it returns can be higher than the one
 * asked for, so TakePhotograph derives the stored count from the result. Failures are reported by
 * value, null from LoadPhoto and -1 from SavePhoto, and the caller carries on.
 */
#include "camera/photo_files.h"

#include <filesystem>
#include <limits>

#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace game {

std::string PhotoFileName(int number) { return "IMG_" + std::to_string(number) + ".png"; }

std::shared_ptr<const platform::Picture> LoadPhoto(platform::World& world, int number) {
  std::string name = PhotoFileName(number);
  std::optional<std::string> bytes = world.app().ReadBytes(name);
  if (!bytes) {
    world.log.Line("Photograph " + name + " is missing; its slot stays empty");
    return nullptr;
  }
  platform::Picture picture = platform::DecodePng(*bytes);
  // An empty picture is how a failed decode shows, so a damaged file ends like a missing one, with
  // null.
  if (picture.Empty()) {
    world.log.Line("Photograph " + name + " is not a readable PNG; its slot stays empty");
    return nullptr;
  }
  return std::make_shared<const platform::Picture>(std::move(picture));
}

namespace {
// Photographs are written under temporaries named after this, then renamed
// to the first free number.
constexpr const char* kTemporaryFor = "IMG.png";
}  // namespace

void ClearPhotoLeftovers(platform::World& world) {
  // Only a copy that may write clears up: another copy holding the folder could be in the middle
  // of writing one of these temporaries.
  if (world.prefs().Folder().MayWrite()) platform::RemoveLeftoverTemporaries(world.app().DataDir() / kTemporaryFor);
}

int SavePhoto(platform::World& world, int number, const platform::Picture& picture) {
  std::string bytes = platform::EncodePng(picture);
  // Tested before any file is touched, so a failed encoding uses up no number.
  if (bytes.empty()) {
    world.log.Line("Photograph " + PhotoFileName(number) + " could not be encoded; nothing was saved");
    return -1;
  }
  const std::filesystem::path dir = world.app().DataDir();
  // With no folder path there is nothing to rename within: the bytes go out under the requested
  // number itself, with no search for a free one.
  if (dir.empty()) return world.app().WriteBytes(PhotoFileName(number), bytes) ? number : -1;
  platform::DataFolder& folder = world.prefs().Folder();
  if (!folder.MayWrite()) {
    world.log.Line("Photograph " + PhotoFileName(number) + " was not saved: another copy of the game holds the data folder");
    folder.Tell(platform::DataFolder::kHeldText);
    return -1;
  }
  // The rename that never replaces picks the number: a photograph the
  // stored count has lost, or another writer's, keeps its file.
  std::string error;
  // If number is 3 and IMG_3.png and IMG_4.png exist, free is 5 and the caller's count becomes 6.
  // The upper bound is the largest int, so the casts back to int lose nothing.
  const long free = platform::WriteNewFile([&](long n) { return dir / PhotoFileName(static_cast<int>(n)); }, number,
                                           std::numeric_limits<int>::max(), dir / kTemporaryFor, bytes, &error);
  if (free < 0) {
    world.log.Line("Photograph " + PhotoFileName(number) + " was not saved: " + error);
    folder.Tell("The photograph could not be saved (" + platform::ErrorCause(error) + ")");
    return -1;
  }
  if (free != number)
    world.log.Line(PhotoFileName(number) + " is already in the data folder; the photograph is saved as " +
                   PhotoFileName(static_cast<int>(free)));
  return static_cast<int>(free);
}

}  // namespace game
