// The aiming pointer marks where the look ray goes: the middle of the view,
// which fills the whole window. The HUD keeps clear of a banner, the pointer
// must not move with it, or a lock is only offered with the pointer beside it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/ad_layer.h"
#include "platform/content/scene_manager.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"
#include "player/player_controller.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

struct Shape {
  const char* name;
  int w, h;
};
constexpr Shape kShapes[] = {{"portrait 720x1280", 720, 1280}, {"16:9 1280x720", 1280, 720}, {"21:9 2560x1080", 2560, 1080}};

class AimPointer : public testing::TestWithParam<const char*> {};

TEST_P(AimPointer, SitsInTheMiddleOfTheViewUnderABannerToo) {
  platform::TestWorld t;
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow(GetParam(), &faults));
  t.Frames(1);
  platform::Ads& ads = t.world.ads();
  ads.Initialize();
  const platform::Image& pointer = *t.Get<game::PlayerController>("Player").screenPointer;
  for (bool banner : {false, true}) {
    if (banner) ads.ShowBanner(platform::Ads::BannerPosition::Top);
    for (const Shape& s : kShapes) {
      SCOPED_TRACE(std::string(s.name) + (banner ? " under a banner" : ""));
      t.world.app().SetScreenSize(s.w, s.h);
      t.world.app().SetSafeInsets(ClearOfBanner({}, ads, s.w, s.h));
      const platform::Rect r = pointer.entity().GetComponent<platform::UiRect>()->ScreenRect();
      EXPECT_NEAR((r.min.x + r.max.x) / 2, s.w / 2.f, 0.5f);
      EXPECT_NEAR((r.min.y + r.max.y) / 2, s.h / 2.f, 0.5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AimPointer, testing::Values("House", "Stage1", "OutDoorScene"));

}  // namespace
}  // namespace desktop
