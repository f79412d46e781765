// Photographs: reloaded into the viewer's slots at the first frame, and taken
// at the end of a frame.
#include <algorithm>
#include <limits>

#include "camera/captue_camera.h"
#include "camera/photo_files.h"
#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace game {

namespace {
constexpr const char* kCountKey = "CountScreen";
}

void CaptueCamera::OnStart() { LoadPhotographs(); }

void CaptueCamera::LoadPhotographs() {
  ClearPhotoLeftovers(world());
  CountScreen = std::max(0, world().prefs().GetInt(kCountKey));
  int slots = static_cast<int>(sprites.size());
  for (int i = 0; i < std::min(CountScreen, slots); ++i) {
    std::shared_ptr<const platform::Picture> picture = LoadPhoto(world(), i);
    if (!picture) continue;
    sprites[static_cast<size_t>(i)] = PhotoSprite{picture};
    Log("Photograph ", PhotoFileName(i), " (", picture->width, " x ", picture->height, ")");
  }
  if (CountScreen > slots)
    Log(CountScreen - slots, " photographs beyond the viewer's ", slots, " slots stay on disk only");
}

platform::Routine CaptueCamera::TakePhotograph() {
  // After the frame is drawn: the overlay hidden this frame is not in it.
  co_await platform::EndOfFrame();
  auto picture = std::make_shared<const platform::Picture>(world().app().CaptureScreen());
  int number = SavePhoto(world(), CountScreen, *picture);
  if (number >= 0) {
    Log((world().app().DataDir() / PhotoFileName(number)).string());
    // The last number there is stays the count: no further photograph is numbered.
    CountScreen = number < std::numeric_limits<int>::max() ? number + 1 : number;
    world().prefs().SetInt(kCountKey, CountScreen);
  }
  canvasObject->SetActive(true);
  SpotLight->SetActive(false);
  // A photograph that could not be saved is not offered in the viewer either:
  // it would be gone at the next run.
  if (number >= 0) PutInFirstEmptySlot(std::move(picture));
}

void CaptueCamera::PutInFirstEmptySlot(std::shared_ptr<const platform::Picture> picture) {
  for (PhotoSprite& slot : sprites)
    if (!slot) {
      slot.texture = std::move(picture);
      return;
    }
}

}  // namespace game
