/*
 * Maps photograph numbers to PNG files in the application's data and moves pictures between memory
 * and disk. Both directions build the name through PhotoFileName, so a number SavePhoto returns is
 * the one LoadPhoto needs to find the file again. Loading reports trouble as null and saving as
 * -1, so callers must check the result.
 */
#include "camera/photo_files.h"

#include <filesystem>
#include <limits>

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
  if (picture.Empty()) {
    world.log.Line("Photograph " + name + " is not a readable PNG; its slot stays empty");
    return nullptr;
  }
  return std::make_shared<const platform::Picture>(std::move(picture));
}

namespace {
// Taken: the photograph itself, or its temporary twin (which another writer
// may be filling right now).
bool Taken(const std::filesystem::path& dir, int number) {
  // With an error_code, exists reports a failed lookup as false instead of throwing.
  std::error_code ec;
  std::filesystem::path file = dir / PhotoFileName(number);
  return std::filesystem::exists(file, ec) || std::filesystem::exists(file.string() + ".tmp", ec);
}
}  // namespace

int SavePhoto(platform::World& world, int number, const platform::Picture& picture) {
  std::string bytes = platform::EncodePng(picture);
  if (bytes.empty()) {
    world.log.Line("Photograph " + PhotoFileName(number) + " could not be encoded; nothing was saved");
    return -1;
  }
  std::filesystem::path dir = world.app().DataDir();
  // With IMG_3.png and IMG_4.png.tmp present, a request for 3 ends at 5. An empty folder path
  // skips the search and keeps the requested number.
  int free = number;
  if (!dir.empty())
    while (Taken(dir, free)) {
      // Checked before the increment, because overflowing a signed int is undefined.
      if (free == std::numeric_limits<int>::max()) {
        world.log.Line("No free photograph number is left; nothing was saved");
        return -1;
      }
      ++free;
    }
  if (free != number)
    world.log.Line(PhotoFileName(number) + " is already in the data folder; the photograph is saved as " + PhotoFileName(free));
  return world.app().WriteBytes(PhotoFileName(free), bytes) ? free : -1;
}

}  // namespace game
