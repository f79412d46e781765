// The Sandbox's HUD at the three screen shapes players have: a portrait phone,
// a 16:9 window and a 21:9 one. In every state the play can reach, no shown
// widget leaves the screen, and none overlaps another that takes presses.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/ad_layer.h"
#include "flow/scene_buttons.h"
#include "movement/fixed_touch_field.h"
#include "movement/touch_logic.h"
#include "platform/content/scene_manager.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::Entity;
using platform::Rect;

struct Shape {
  const char* name;
  int w, h;
};
constexpr Shape kShapes[] = {{"portrait 720x1280", 720, 1280}, {"16:9 1280x720", 1280, 720}, {"21:9 2560x1080", 2560, 1080}};

bool Shows(const Entity& o) {
  if (!o.ActiveInHierarchy() || !o.GetComponent<platform::UiRect>()) return false;
  auto image = o.GetComponent<platform::Image>();
  auto text = o.GetComponent<platform::Text>();
  return (image && image->Enabled() && image->color.a > 0) || (text && text->Enabled() && !text->text.empty()) ||
         o.GetComponent<platform::Button>() || o.GetComponent<platform::Slider>();
}

bool TakesPresses(const Entity& o) {
  auto image = o.GetComponent<platform::Image>();
  return o.GetComponent<platform::Button>() || o.GetComponent<platform::Slider>() ||
         (image && image->Enabled() && image->raycastTarget);
}

// The look area and full-screen panels lie under everything by design: a
// press on a widget over them goes to the widget.
bool IsSurface(const Entity& o, const Rect& screen, const Rect& r) {
  return o.GetComponent<game::TouchLogic>() || o.GetComponent<game::FixedTouchField>() ||
         (r.min.x <= screen.min.x && r.min.y <= screen.min.y && r.max.x >= screen.max.x && r.max.y >= screen.max.y);
}

bool Related(const Entity& a, const Entity& b) {
  for (const platform::Transform* t = &a.transform(); t; t = t->Parent())
    if (&t->entity() == &b) return true;
  for (const platform::Transform* t = &b.transform(); t; t = t->Parent())
    if (&t->entity() == &a) return true;
  return false;
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouching = 0.5f;  // shared edges are fine
  return a.min.x + kTouching < b.max.x && b.min.x + kTouching < a.max.x && a.min.y + kTouching < b.max.y &&
         b.min.y + kTouching < a.max.y;
}

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << '(' << int(r.min.x) << ',' << int(r.min.y) << ")-(" << int(r.max.x) << ',' << int(r.max.y) << ')';
  return out.str();
}

// What shows now and is in play: what a full-screen panel that takes
// presses (a pause or death panel) covers is out of play while it shows, so
// only the panel and what it holds count then.
std::vector<Entity*> InPlay(platform::World& world) {
  const Rect screen{{0, 0}, {float(world.app().ScreenWidth()), float(world.app().ScreenHeight())}};
  std::vector<Entity*> all;
  for (const auto& o : world.Objects())
    if (Shows(*o)) all.push_back(o.get());
  auto covered = [&](size_t i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Rect r = all[j]->GetComponent<platform::UiRect>()->ScreenRect();
      if (TakesPresses(*all[j]) && IsSurface(*all[j], screen, r) && !all[j]->GetComponent<game::TouchLogic>() &&
          !Related(*all[i], *all[j]))
        return true;
    }
    return false;
  };
  std::vector<Entity*> shown;
  for (size_t i = 0; i < all.size(); ++i)
    if (!covered(i)) shown.push_back(all[i]);
  return shown;
}

// Every fault of the layout as it stands now.
std::vector<std::string> LayoutFaults(platform::World& world) {
  const Rect screen{{0, 0}, {float(world.app().ScreenWidth()), float(world.app().ScreenHeight())}};
  const std::vector<Entity*> shown = InPlay(world);
  std::vector<std::string> faults;
  for (Entity* a : shown) {
    const Rect ra = a->GetComponent<platform::UiRect>()->ScreenRect();
    if (ra.min.x < -0.5f || ra.min.y < -0.5f || ra.max.x > screen.max.x + 0.5f || ra.max.y > screen.max.y + 0.5f)
      faults.push_back(a->Path() + " " + Describe(ra) + " leaves the screen");
    if (IsSurface(*a, screen, ra)) continue;
    for (Entity* b : shown) {
      if (a == b || !TakesPresses(*b) || Related(*a, *b)) continue;
      const Rect rb = b->GetComponent<platform::UiRect>()->ScreenRect();
      if (!IsSurface(*b, screen, rb) && Overlap(ra, rb))
        faults.push_back(a->Path() + " " + Describe(ra) + " overlaps " + b->Path() + " " + Describe(rb));
    }
  }
  return faults;
}

// A scene of the build list, loaded and run for one frame.
void Open(platform::TestWorld& t, const std::string& scene) {
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow(scene, &faults));
  t.Frames(1);
}

class SandboxHud : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(t, "Sandbox")); }
  void Show(const std::string& path, bool on = true) { t.Get(path).SetActive(on); }
  void ExpectFits(const std::string& state) {
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ", " << state << ": " << f;
    }
  }
  platform::TestWorld t;
};

TEST_F(SandboxHud, TheStartFits) { ExpectFits("at the start"); }

// Everything that can be on screen together in play: the open inventory bar
// with every slot filled, the flashlight switch, the battery bar, the nail
// count, the key's Drop, a hint, and one offered context button at a time
// (the scan offers one; they share a place).
TEST_F(SandboxHud, EverythingShownTogetherFits) {
  for (const char* p : {"Canvas/HUD/Inventory", "Canvas/InventoryHeading", "Canvas/InventoryButton", "Canvas/BatteryBar",
                        "Canvas/NailsRemaining", "Canvas/Buttons/FlashSwitch", "Canvas/Buttons/goldkeydropbtn",
                        "Canvas/Hints/Txt", "Canvas/HideBtn"})
    Show(p);
  t.Get<platform::Text>("Canvas/NailsRemaining").text = "Nails: 5";
  t.Get<platform::Text>("Canvas/Hints/Txt").text = "A hint as long as the longest the level shows";
  for (platform::Transform* slot : t.Get("Canvas/HUD/Inventory").transform().Children())
    slot->Find("Button/Icon")->entity().GetComponent<platform::Image>()->SetEnabled(true);
  for (platform::Transform* b : t.Get("Canvas/Buttons").transform().Children()) {
    const std::string name = b->entity().Name();
    if (name != "FlashSwitch" && name != "goldkeydropbtn") b->entity().SetActive(false);  // what the scan offers now
  }
  for (platform::Transform* b : t.Get("Canvas/Buttons").transform().Children()) {
    const std::string name = b->entity().Name();
    if (name == "FlashSwitch" || name == "goldkeydropbtn") continue;
    b->entity().SetActive(true);
    ExpectFits("offering " + name);
    b->entity().SetActive(false);
  }
}

// The panels that cover the play, one at a time over the HUD as it starts.
TEST_F(SandboxHud, ThePanelsFit) {
  for (const char* panel :
       {"Canvas/DeathPanel", "Canvas/WatchVideo", "Canvas/PausePanel", "Canvas/PhotoViewer", "Canvas/CameraOverlay"}) {
    if (!t.Find(panel)) continue;  // a panel this version of the level lacks
    Show(panel);
    ExpectFits(std::string("showing ") + panel);
    Show(panel, false);
  }
}

// The options panel, the menu's own sliders beside the comfort settings, as
// the main menu shows it and as the in-level Escape menu does.
TEST(OptionsLayout, TheOptionsPanelsFit) {
  struct Case {
    const char* scene;
    const char* panel;
    std::vector<const char*> show, hide;
  } cases[] = {
      // The menu's backdrop picture lies under all of it, and the highlight
      // frame rings the slider last moved, by design; neither takes presses.
      {"MainMenu", "Canvas/OptionsPanel", {"Canvas/OptionsPanel"},
       {"Canvas/MainPanel", "Canvas/GDPRmenu", "Canvas/Backdrop", "Canvas/OptionsPanel/Obvod2"}},
      {"OutDoorScene", "Canvas/MenuCanvas/OptionsPanel", {"Canvas/MenuCanvas", "Canvas/MenuCanvas/OptionsPanel"},
       {"Canvas/MenuCanvas/MainPanel", "Canvas/MenuCanvas/OptionsPanel/Obvod2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, c.scene));
    for (const char* p : c.hide) t.Get(p).SetActive(false);
    for (const char* p : c.show) t.Get(p).SetActive(true);
    t.Frames(1);
    // Each group as its tab shows it, alone.
    const char* groups[] = {"Display", "Sound", "Controls", "Accessibility"};
    for (int g = 0; g < 4; ++g) {
      ASSERT_TRUE(t.Press(std::string(c.panel) + "/Tab" + groups[g])) << groups[g];
      t.Frames(1);
      for (int other = 0; other < 4; ++other)
        EXPECT_EQ(t.Get(std::string(c.panel) + "/" + groups[other]).ActiveInHierarchy(), other == g) << groups[other];
      for (const Shape& s : kShapes) {
        t.world.app().SetScreenSize(s.w, s.h);
        for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ", " << groups[g] << ": " << f;
      }
    }
  }
}

// The consent question, as the first run of the menu and of the House asks
// it: it fits every shape, and its two answers stand apart, so a thumb aimed
// at one is not read as the other.
TEST(ConsentLayout, TheAnswersFitAndStandApart) {
  struct Case {
    const char* scene;
    const char* panel;
    const char *yes, *no;
    std::vector<const char*> hide;
  } cases[] = {
      {"MainMenu", "Canvas/GDPRmenu", "Canvas/GDPRmenu/Yes", "Canvas/GDPRmenu/No", {"Canvas/MainPanel", "Canvas/Backdrop"}},
      {"House", "Canvas/GdprMenu", "Canvas/GdprMenu/YesBtn", "Canvas/GdprMenu/NoBtn", {}},
  };
  constexpr float kGap = 16;  // window pixels between the two answers, at the least
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, c.scene));
    for (const char* p : c.hide) t.Get(p).SetActive(false);
    t.Get(c.panel).SetActive(true);
    t.Frames(1);
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ", " << c.panel << ": " << f;
      const Rect yes = t.Get(c.yes).GetComponent<platform::UiRect>()->ScreenRect();
      const Rect no = t.Get(c.no).GetComponent<platform::UiRect>()->ScreenRect();
      const float apart = std::max({no.min.x - yes.max.x, yes.min.x - no.max.x, no.min.y - yes.max.y, yes.min.y - no.max.y});
      EXPECT_GE(apart, kGap) << s.name << ": " << Describe(yes) << " and " << Describe(no);
    }
  }
}

// A banner along the top is drawn over the game: on a tall screen it is
// deeper than the pause button's distance from the top, so the HUD keeps
// clear of it as of a notch, and nothing shown lies under it, the raised
// photo camera's menu included.
TEST(BannerLayout, NothingLiesUnderTheBanner) {
  for (const char* scene : {"House", "Stage1", "OutDoorScene"}) {
    SCOPED_TRACE(scene);
    platform::TestWorld t;
    platform::Ads& ads = t.world.ads();
    ads.Initialize();
    ads.ShowBanner(platform::Ads::BannerPosition::Top);
    ASSERT_NO_FATAL_FAILURE(Open(t, scene));
    t.Get("Canvas/CameraOverlay").SetActive(true);
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      t.world.app().SetSafeInsets(ClearOfBanner({}, ads, s.w, s.h));
      const Rect banner = AdBanner(ads.Banner(), s.w, s.h);
      const Rect screen{{0, 0}, {float(s.w), float(s.h)}};
      for (const auto& o : t.world.Objects()) {
        if (!Shows(*o)) continue;
        const Rect r = o->GetComponent<platform::UiRect>()->ScreenRect();
        if (!IsSurface(*o, screen, r) && Overlap(r, banner))
          ADD_FAILURE() << s.name << ": " << o->Path() << " " << Describe(r) << " lies under the banner " << Describe(banner);
      }
      for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ", under a banner: " << f;
    }
    t.world.app().SetSafeInsets({});
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

const platform::Canvas* NearestCanvas(const Entity& o) {
  for (const platform::Transform* t = &o.transform(); t; t = t->Parent())
    if (auto c = t->entity().GetComponent<platform::Canvas>()) return c.get();
  return nullptr;
}

bool Within(const Entity& o, const Entity& root) {
  for (const platform::Transform* t = &o.transform(); t; t = t->Parent())
    if (&t->entity() == &root) return true;
  return false;
}

// The menus and panels lie over the play's own buttons: with every button of
// the level's screen shown, each one a panel covers neither draws over it (the
// panel's canvas comes later) nor takes a press there (the panel's widget
// does). A Hide button bright over the Escape menu took the press meant for it.
TEST(PanelLayers, PanelsLieOverTheHud) {
  const char* const kPanels[] = {"Canvas/MenuCanvas", "Canvas/PausePanel", "Canvas/DeathPanel", "Canvas/WatchVideo",
                                 "Canvas/LevelComplete", "Canvas/GameComplete", "Canvas/GdprMenu"};
  for (const char* scene : {"House", "Stage1", "Stage2", "Stage3", "Stage4", "OutDoorScene"}) {
    SCOPED_TRACE(scene);
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, scene));
    std::vector<Entity*> panels;
    for (const char* p : kPanels)
      if (Entity* e = t.Find(p)) panels.push_back(e);
    // Every button of the screen outside the panels, shown.
    std::vector<Entity*> buttons;
    for (const auto& o : t.world.Objects()) {
      if (!o->GetComponent<platform::Button>() || !t.Find("Canvas") || !Within(*o, t.Get("Canvas"))) continue;
      if (std::any_of(panels.begin(), panels.end(), [&](Entity* p) { return Within(*o, *p); })) continue;
      buttons.push_back(o.get());
    }
    ASSERT_FALSE(buttons.empty());
    for (Entity* panel : panels) panel->SetActive(false);  // the first run's consent question among them
    for (Entity* panel : panels) {
      for (Entity* b : buttons)
        for (platform::Transform* up = &b->transform(); up; up = up->Parent()) up->entity().SetActive(true);
      panel->SetActive(true);
      if (Entity* main = t.Find(std::string(panel->Path()) + "/MainPanel")) main->SetActive(true);
      for (const Shape& s : kShapes) {
        t.world.app().SetScreenSize(s.w, s.h);
        for (Entity* b : buttons) {
          const platform::vec2 c = b->GetComponent<platform::UiRect>()->ScreenRect().Center();
          Entity* top = t.world.ui().Pick(c);
          bool covered = false;  // some shown part of the panel takes presses there
          for (const auto& o : t.world.Objects())
            if (o->ActiveInHierarchy() && Within(*o, *panel) && o->GetComponent<platform::UiRect>() &&
                o->GetComponent<platform::Image>() && o->GetComponent<platform::Image>()->raycastTarget &&
                o->GetComponent<platform::UiRect>()->ScreenRect().Contains(c))
              covered = true;
          if (!covered) continue;
          EXPECT_TRUE(top && Within(*top, *panel))
              << s.name << ": under " << panel->Path() << " a press on " << b->Path() << " goes to "
              << (top ? top->Path() : std::string("nothing"));
          const platform::Canvas* pc = NearestCanvas(*panel);
          const platform::Canvas* bc = NearestCanvas(*b);
          EXPECT_TRUE(pc && bc && pc != bc && pc->sortOrder > bc->sortOrder)
              << s.name << ": " << b->Path() << " draws over " << panel->Path();
        }
      }
      panel->SetActive(false);
    }
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// Sizes a thumb and an eye can use, as parts of the screen's shorter side.
constexpr float kButtonHeight = 0.07f, kJoystickWidth = 0.22f, kTextHeight = 0.025f;

// What is too small, and which shown texts lie over one another.
std::vector<std::string> SizeFaults(platform::World& world) {
  const float shorter = float(std::min(world.app().ScreenWidth(), world.app().ScreenHeight()));
  const Rect screen{{0, 0}, {float(world.app().ScreenWidth()), float(world.app().ScreenHeight())}};
  std::vector<std::string> faults;
  std::vector<Entity*> texts;
  for (Entity* o : InPlay(world)) {
    const Rect r = o->GetComponent<platform::UiRect>()->ScreenRect();
    if (o->GetComponent<platform::Button>() && !IsSurface(*o, screen, r) && r.Size().y < kButtonHeight * shorter)
      faults.push_back(o->Path() + " " + Describe(r) + " is a button too low to press");
    if (o->Name() == "JoystickBG" && r.Size().x < kJoystickWidth * shorter)
      faults.push_back(o->Path() + " " + Describe(r) + " is a joystick too narrow");
    auto text = o->GetComponent<platform::Text>();
    if (!text || !text->Enabled() || text->text.empty()) continue;
    const platform::Canvas* canvas = nullptr;
    for (const platform::Transform* t = &o->transform(); t && !canvas; t = t->Parent())
      if (auto c = t->entity().GetComponent<platform::Canvas>()) canvas = c.get();
    const float pixels = float(text->fontSize) * (canvas ? world.ui().Scale(*canvas) : 1.f);
    if (pixels < kTextHeight * shorter)
      faults.push_back(o->Path() + " '" + text->text + "' is text too small to read (" + std::to_string(int(pixels)) + " px)");
    texts.push_back(o);
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Rect a = texts[i]->GetComponent<platform::UiRect>()->ScreenRect();
      const Rect b = texts[j]->GetComponent<platform::UiRect>()->ScreenRect();
      if (!Related(*texts[i], *texts[j]) && Overlap(a, b))
        faults.push_back(texts[i]->Path() + " " + Describe(a) + " is text over text " + texts[j]->Path() + " " + Describe(b));
    }
  return faults;
}

// The screens a new player meets first, at every shape: the menu with its
// consent question, its main panel and its options, the House's HUD, and the
// House's Escape menu with its options. Each is large enough to use (buttons,
// the joystick, the text), stays on the screen and keeps its texts apart.
TEST(UiSizes, TheFirstScreensAreLargeEnoughAtEveryShape) {
  struct Case {
    const char* state;
    const char* scene;
    std::vector<const char*> show, hide;
  } cases[] = {
      // The menu's backdrop picture lies under all of it, and the highlight
      // frames ring a button or a slider, by design; neither takes presses.
      {"the menu asking for consent", "MainMenu", {"Canvas/GDPRmenu"}, {"Canvas/MainPanel", "Canvas/Backdrop"}},
      {"the menu", "MainMenu", {"Canvas/MainPanel"}, {"Canvas/GDPRmenu", "Canvas/Backdrop", "Canvas/MainPanel/Obvod"}},
      {"the menu's options",
       "MainMenu",
       {"Canvas/OptionsPanel"},
       {"Canvas/GDPRmenu", "Canvas/MainPanel", "Canvas/Backdrop", "Canvas/OptionsPanel/Obvod2"}},
      {"the stage select", "Start", {}, {"Canvas/Backdrop"}},
      {"the House's consent", "House", {"Canvas/GdprMenu"}, {}},
      {"the House's HUD", "House", {}, {"Canvas/GdprMenu"}},
      {"the House's pause panel", "House", {"Canvas/PausePanel"}, {"Canvas/GdprMenu"}},
      {"the House's death panel", "House", {"Canvas/DeathPanel"}, {"Canvas/GdprMenu"}},
      {"the House's revival offer", "House", {"Canvas/WatchVideo"}, {"Canvas/GdprMenu"}},
      {"the House's way out", "House", {"Canvas/LevelComplete"}, {"Canvas/GdprMenu"}},
      {"night 1's HUD", "Stage1", {}, {}},
      {"night 2 cleared", "Stage2", {"Canvas/LevelComplete"}, {}},
      {"the maze's end", "OutDoorScene", {"Canvas/GameComplete"}, {}},
      {"night 2's HUD", "Stage2", {}, {}},
      {"night 3's HUD", "Stage3", {}, {}},
      {"night 4's HUD", "Stage4", {}, {}},
      {"the maze's HUD", "OutDoorScene", {}, {}},
      {"the House's Escape menu",
       "House",
       {"Canvas/MenuCanvas", "Canvas/MenuCanvas/MainPanel"},
       {"Canvas/GdprMenu", "Canvas/MenuCanvas/MainPanel/Obvod"}},
      {"the House's options",
       "House",
       {"Canvas/MenuCanvas", "Canvas/MenuCanvas/OptionsPanel"},
       {"Canvas/GdprMenu", "Canvas/MenuCanvas/MainPanel", "Canvas/MenuCanvas/OptionsPanel/Obvod2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, c.scene));
    for (const char* p : c.hide) t.Get(p).SetActive(false);
    for (const char* p : c.show) t.Get(p).SetActive(true);
    t.Frames(1);
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      for (const std::string& f : SizeFaults(t.world)) ADD_FAILURE() << s.name << ", " << c.state << ": " << f;
      for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ", " << c.state << ": " << f;
    }
    // Once the question is answered a banner stands along the top: nothing
    // shown lies under it (the options' heading did).
    platform::Ads& ads = t.world.ads();
    ads.Initialize();
    ads.ShowBanner(platform::Ads::BannerPosition::Top);
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      t.world.app().SetSafeInsets(ClearOfBanner({}, ads, s.w, s.h));
      const Rect banner = AdBanner(ads.Banner(), s.w, s.h);
      const Rect screen{{0, 0}, {float(s.w), float(s.h)}};
      for (const auto& o : t.world.Objects()) {
        if (!Shows(*o)) continue;
        const Rect r = o->GetComponent<platform::UiRect>()->ScreenRect();
        if (!IsSurface(*o, screen, r) && Overlap(r, banner))
          ADD_FAILURE() << s.name << ", " << c.state << ": " << o->Path() << " " << Describe(r) << " lies under the banner";
      }
    }
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// Each group of the options, as its tab shows it from the main menu and from
// the Escape menu: its toggles and sliders as large as any button.
TEST(UiSizes, EveryOptionsGroupIsLargeEnough) {
  struct Case {
    const char* scene;
    const char* panel;
    std::vector<const char*> show, hide;
  } cases[] = {
      {"MainMenu", "Canvas/OptionsPanel", {"Canvas/OptionsPanel"},
       {"Canvas/GDPRmenu", "Canvas/MainPanel", "Canvas/Backdrop", "Canvas/OptionsPanel/Obvod2"}},
      {"House", "Canvas/MenuCanvas/OptionsPanel", {"Canvas/MenuCanvas", "Canvas/MenuCanvas/OptionsPanel"},
       {"Canvas/GdprMenu", "Canvas/MenuCanvas/MainPanel", "Canvas/MenuCanvas/OptionsPanel/Obvod2"}},
  };
  for (const Case& c : cases) {
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, c.scene));
    for (const char* p : c.hide) t.Get(p).SetActive(false);
    for (const char* p : c.show) t.Get(p).SetActive(true);
    for (const char* group : {"Display", "Sound", "Controls", "Accessibility"}) {
      SCOPED_TRACE(std::string(c.scene) + ", " + group);
      t.world.app().SetScreenSize(1280, 720);
      ASSERT_TRUE(t.Press(std::string(c.panel) + "/Tab" + group));
      t.Frames(1);
      for (const Shape& s : kShapes) {
        t.world.app().SetScreenSize(s.w, s.h);
        for (const std::string& f : SizeFaults(t.world)) ADD_FAILURE() << s.name << ": " << f;
        const float shorter = float(std::min(s.w, s.h));
        for (const auto& o : t.world.Objects())
          if (o->ActiveInHierarchy() && o->GetComponent<platform::Slider>() &&
              o->GetComponent<platform::UiRect>()->ScreenRect().Size().y < kButtonHeight * shorter)
            ADD_FAILURE() << s.name << ": " << o->Path() << " is a slider too low to hold";
      }
    }
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The test banner grows with the screen as the UI does: on a portrait phone
// it stood twice as tall as the menu's buttons.
TEST(BannerLayout, TheBannerIsNoTallerThanAMenuButton) {
  platform::TestWorld t;
  ASSERT_NO_FATAL_FAILURE(Open(t, "MainMenu"));
  t.Get("Canvas/GDPRmenu").SetActive(false);
  t.Get("Canvas/MainPanel").SetActive(true);
  for (const Shape& s : kShapes) {
    t.world.app().SetScreenSize(s.w, s.h);
    const Rect button = t.Get("Canvas/MainPanel/NewGame").GetComponent<platform::UiRect>()->ScreenRect();
    const Rect banner = AdBanner(platform::Ads::BannerPosition::Top, s.w, s.h);
    EXPECT_LE(banner.Size().y, button.Size().y + 1) << s.name << ": " << Describe(banner) << " beside " << Describe(button);
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The note that gives a page's address when no browser opens it, on each
// screen whose buttons ask for a page: it stays on the screen, clear of every
// button and text, also under the banner that follows the consent.
TEST(UiSizes, TheLinkNoteStandsClearWhereItIsAsked) {
  struct Case {
    const char* state;
    std::vector<const char*> show, hide;
    bool banner;
  } cases[] = {
      {"the menu", {"Canvas/MainPanel"}, {"Canvas/GDPRmenu", "Canvas/Backdrop", "Canvas/MainPanel/Obvod"}, true},
      {"the menu with its sound notice and Continue", {"Canvas/MainPanel", "Canvas/MainPanel/SoundOff", "Canvas/MainPanel/Continue"},
       {"Canvas/GDPRmenu", "Canvas/Backdrop", "Canvas/MainPanel/Obvod"}, true},
      {"the consent question", {"Canvas/GDPRmenu"}, {"Canvas/MainPanel", "Canvas/Backdrop"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    platform::TestWorld t;
    ASSERT_NO_FATAL_FAILURE(Open(t, "MainMenu"));
    for (const char* p : c.hide) t.Get(p).SetActive(false);
    for (const char* p : c.show) t.Get(p).SetActive(true);
    t.Frames(1);
    t.Get("Canvas/LinkNote/Line").GetComponent<platform::Text>()->text = game::LinkNoteText("https://crone.house/privacy");
    platform::Ads& ads = t.world.ads();
    if (c.banner) {
      ads.Initialize();
      ads.ShowBanner(platform::Ads::BannerPosition::Top);
    }
    for (const Shape& s : kShapes) {
      t.world.app().SetScreenSize(s.w, s.h);
      if (c.banner) t.world.app().SetSafeInsets(ClearOfBanner({}, ads, s.w, s.h));
      for (const std::string& f : SizeFaults(t.world)) ADD_FAILURE() << s.name << ": " << f;
      for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ": " << f;
      const Rect note = t.Get("Canvas/LinkNote/Line").GetComponent<platform::UiRect>()->ScreenRect();
      if (c.banner && Overlap(note, AdBanner(ads.Banner(), s.w, s.h)))
        ADD_FAILURE() << s.name << ": the note " << Describe(note) << " lies under the banner";
    }
  }
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The line that tells an item was taken takes its place in the hint stack:
// shown with another hint, no two texts cover each other at any shape.
TEST(UiSizes, TheTakeNoteStacksWithTheHints) {
  platform::TestWorld t;
  ASSERT_NO_FATAL_FAILURE(Open(t, "House"));
  t.Get("Canvas/GdprMenu").SetActive(false);
  for (const char* hint : {"Canvas/Hints/needBatteryTxt", "Canvas/Hints/TakeNote"}) t.Get(hint).SetActive(true);
  t.Get("Canvas/Hints/TakeNote").GetComponent<platform::Text>()->text = "Took the wire cutter";
  t.Frames(1);
  for (const Shape& s : kShapes) {
    t.world.app().SetScreenSize(s.w, s.h);
    for (const std::string& f : SizeFaults(t.world)) ADD_FAILURE() << s.name << ": " << f;
    for (const std::string& f : LayoutFaults(t.world)) ADD_FAILURE() << s.name << ": " << f;
  }
}

}  // namespace
}  // namespace desktop
