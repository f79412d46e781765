/*
 * Compares the data folder's notice serial with the last one shown, restarts a countdown on a
 * change, and keeps one band object alive until it runs out.
 */
#include "platform/services/data_notice.h"

#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace platform {

void DataNotice::Update(float realSeconds) {
  const DataFolder& folder = world_.prefs().Folder();
  // Both start from 0 here, so a serial still at 0 shows nothing. The frame that brings a new
  // serial does not count down, so a long frame cannot shorten the notice.
  if (folder.NoticeSerial() != told_) {
    told_ = folder.NoticeSerial();
    left_ = kSeconds;
    if (object_) object_->GetComponent<Text>()->text = folder.Notice();
  } else if (left_ > 0) {
    left_ -= realSeconds;
  }
  if (left_ <= 0) {
    if (object_) world_.Destroy(*object_);
    object_ = nullptr;
    return;
  }
  if (object_) return;
  // Made anew after every scene change while it is due.
  Entity& o = world_.CreateObject("DataNotice");
  o.AddComponent<Canvas>().sortOrder = 30000;
  UiRect& rect = o.AddComponent<UiRect>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  // On a 1920 x 1080 screen the scale is 1080 / 720 = 1.5, so 48 units make 72 pixels.
  rect.sizeDelta = {0, 48};
  Image& band = o.AddComponent<Image>();
  band.color = {0.08f, 0.02f, 0.02f, 0.85f};
  band.raycastTarget = false;
  Text& text = o.AddComponent<Text>();
  text.text = folder.Notice();
  text.color = {1, 0.92f, 0.8f, 1};
  text.fontSize = 22;
  object_ = RefTo(&o);
}

}  // namespace platform
