// Draws small fixture scenes in a real window (Xvfb in CI) and checks the
// picture by the statistics of known regions, not by exact pixels. Every test
// runs twice: on OpenGL 3.3 core and on OpenGL ES 3.0.
#include "desktop/frame_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "desktop/ad_layer.h"
#include "desktop/window.h"
#include "desktop/window_app.h"
#include "movement/comfort.h"
#include "needs_display.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/content/images.h"
#include "platform/services/render.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

constexpr int kW = 640, kH = 360;

const char* kRoom = R"({
  "environment": {"ambient": [0.02, 0.02, 0.02], "fogDensity": 0.0},
  "objects": [
    {"name": "Camera", "position": [0, 1, -4], "components": [{"type": "Camera", "background": [0.01, 0.01, 0.01]}]},
    {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "texture": "plaster"}]},
    {"name": "Lamp", "position": [0, 2, -2], "components": [{"type": "Light", "intensity": 1.5, "range": 8}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pointer", "components": [{"type": "UiRect", "sizeDelta": [16, 16]}, {"type": "Image", "color": [1, 0, 0, 1]}]},
      {"name": "Play", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [120, -60], "sizeDelta": [200, 80]},
        {"type": "Image", "color": [0.1, 0.1, 0.1, 1]}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [
         {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "PLAY", "fontSize": 40}]}]}]}]})";

struct Region {
  int x0, y0, x1, y1;  // pixels, origin bottom left, x1/y1 exclusive
};

class Rendering : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    CRONEHOUSE_NEED_DISPLAY();
    std::string error;
    WindowSettings settings{"test", kW, kH, false};
    settings.gles = GetParam();
    window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->Gles(), GetParam()) << window->ProfileText();
    ASSERT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.world.app().SetScreenSize(kW, kH);
    renderer = std::make_unique<FrameRenderer>(t.world, CRONEHOUSE_ASSET_DIR);
    t.world.SetRenderCallback([this] { renderer->Render(kW, kH); });
  }
  void TearDown() override {
    t.world.SetRenderCallback(nullptr);
    renderer.reset();
  }
  void Draw() {
    t.Frames(1);
    pixels = renderer->ReadScreen().pixels;
    ASSERT_EQ(pixels.size(), size_t(kW) * kH * 3);
  }
  const std::uint8_t* At(int x, int y) const { return &pixels[(size_t(kH - 1 - y) * kW + x) * 3]; }
  double Mean(const Region& r, int channel = -1) const {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const std::uint8_t* p = At(x, y);
        sum += channel < 0 ? (p[0] + p[1] + p[2]) / 3.0 : p[channel];
      }
    return sum / ((r.x1 - r.x0) * (r.y1 - r.y0));
  }
  int CountBright(const Region& r, int threshold) const {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (At(x, y)[0] > threshold && At(x, y)[1] > threshold && At(x, y)[2] > threshold) ++n;
    return n;
  }

  // The crate fills the middle; the pointer covers the centre 8 x 8 pixels.
  const Region crate{kW / 2 - 30, kH / 2 - 30, kW / 2 - 8, kH / 2 + 30};
  const Region background{kW - 60, kH - 60, kW - 10, kH - 10};
  const Region pointer{kW / 2 - 3, kH / 2 - 3, kW / 2 + 3, kH / 2 + 3};
  const Region button{12, kH - 48, 108, kH - 12};  // the Play button, inside its edges

  std::unique_ptr<Window> window;
  platform::TestWorld t;
  std::unique_ptr<FrameRenderer> renderer;
  std::vector<std::uint8_t> pixels;
};

TEST_P(Rendering, LitGeometryPointerAndLabelShow) {
  Draw();
  EXPECT_LT(Mean(background), 12) << "the background stays dark";
  EXPECT_GT(Mean(crate), Mean(background) + 60) << "the lamp lights the crate";
  EXPECT_GT(Mean(pointer, 0), 200);
  EXPECT_LT(Mean(pointer, 1), 40) << "the pointer is red";
  int lit = CountBright(button, 180);
  int area = (button.x1 - button.x0) * (button.y1 - button.y0);
  EXPECT_GT(lit, 40) << "the label's white strokes";
  EXPECT_LT(lit, area / 3) << "on the button's dark face";
  EXPECT_EQ(renderer->Scene().LastStats().drawn, 1);
  EXPECT_EQ(renderer->Scene().LastStats().lights, 1);
}

TEST_P(Rendering, BrightnessLiftsOrDeepensThePictureButNotTheHud) {
  Draw();
  const double plain = Mean(crate), plainDark = Mean(background), plainButton = Mean(button);
  renderer->SetBrightness(1.8f);
  Draw();
  EXPECT_GT(Mean(crate), plain + 5) << "above 1 lifts the picture";
  EXPECT_GT(Mean(background) / plainDark, Mean(crate) / plain * 1.5) << "the shadows most of all";
  EXPECT_NEAR(Mean(button), plainButton, 1.0) << "the HUD keeps its colours";
  renderer->SetBrightness(0.6f);
  Draw();
  EXPECT_LT(Mean(crate), plain - 5) << "below 1 deepens it";
  EXPECT_LE(Mean(background), plainDark);
  renderer->SetBrightness(1);
  Draw();
  EXPECT_NEAR(Mean(crate), plain, 0.5);
}

// A picture of one grey level (the camera's background) at each brightness:
// the top of the slider lifts the dark tones but keeps them in order and
// apart, black stays black, and near-black stays far below mid-grey.
TEST_P(Rendering, BrightnessLiftsTheDarkTonesInOrderAndKeepsBlackDark) {
  struct Level { const char* name; float in; };
  const Level levels[] = {{"black", 0}, {"near black", 0.03f}, {"shadow", 0.12f}, {"mid-grey", 0.5f}, {"light", 0.9f}};
  auto& camera = t.Get<platform::Camera>("Camera");
  auto draw = [&](float brightness, float level) {
    renderer->SetBrightness(brightness);
    camera.background = platform::Color{level, level, level, 1};
    Draw();
    return Mean(background);
  };
  for (float brightness : {0.5f, 2.f}) {
    SCOPED_TRACE(brightness);
    std::vector<double> out;
    for (const Level& l : levels) {
      SCOPED_TRACE(l.name);
      const double plain = draw(1, l.in), changed = draw(brightness, l.in);
      out.push_back(changed);
      if (l.in == 0) {
        EXPECT_LE(changed, 1.0) << "black stays black";
      } else if (brightness > 1) {
        EXPECT_GT(changed, plain + 1) << "lifted";
      } else {
        EXPECT_LT(changed, plain - 0.5) << "deepened";
      }
      if (out.size() > 1) {
        EXPECT_GT(out.back(), out[out.size() - 2]) << "in order";
      }
    }
    if (brightness > 1) {
      EXPECT_GT(out[1], 2.5 * 255 * levels[1].in) << "the darkest tones are lifted well";
      EXPECT_LT(out[1], out[3] * 0.15) << "near-black stays far darker than mid-grey";
      EXPECT_GT(out[2] / out[1], 3.0) << "the shadows keep their contrast with each other";
    }
  }
}

TEST_P(Rendering, TheFieldOfViewSettingWidensTheView) {
  auto crateWidth = [&] {
    int row = kH / 2 - 40, n = 0;  // below the pointer, across the crate
    for (int x = 0; x < kW; ++x) n += At(x, row)[0] > 40 ? 1 : 0;
    return n;
  };
  Draw();
  const int plain = crateWidth();
  game::Comfort wide;
  wide.fieldOfView = 100;
  game::WriteComfort(t.world.prefs(), wide);
  Draw();
  EXPECT_LT(crateWidth(), plain * 0.8) << "the same crate looks smaller in a wider view";
}

// Held upright, the phone shows the crate as wide as the same angle shows it
// on a landscape screen of the same height as the upright one is wide: the
// camera's angle spans the narrow side either way.
TEST_P(Rendering, APortraitScreenKeepsTheSidewaysView) {
  auto crateWidth = [&](int w, int h, int row) {
    int n = 0;
    for (int x = 0; x < w; ++x) n += pixels[(size_t(h - 1 - row) * w + x) * 3] > 40 ? 1 : 0;
    return n;
  };
  t.Get("Canvas").SetActive(false);
  Draw();
  const int landscape = crateWidth(kW, kH, kH / 2);
  ASSERT_GT(landscape, 20);
  // The same room in an upright window of the landscape one's turned size.
  t.world.SetRenderCallback(nullptr);
  renderer.reset();
  window.reset();
  std::string error;
  WindowSettings settings{"portrait", kH, kW, false};
  settings.gles = GetParam();
  window = Window::Open(settings, error);
  ASSERT_TRUE(window) << error;
  renderer = std::make_unique<FrameRenderer>(t.world, CRONEHOUSE_ASSET_DIR);
  t.world.SetRenderCallback([this] { renderer->Render(kH, kW); });
  t.Frames(1);
  pixels = renderer->ReadScreen().pixels;
  ASSERT_EQ(pixels.size(), size_t(kW) * kH * 3);
  const int portrait = crateWidth(kH, kW, kW / 2);
  EXPECT_NEAR(portrait, landscape, 4) << "not " << landscape * kW / kH << " pixels, a view narrowed to a slit";
}

TEST_P(Rendering, SwitchedOffLightsAndHiddenObjectsAreNotSeen) {
  Draw();
  double lit = Mean(crate);
  t.Get<platform::Light>("Lamp").SetEnabled(false);
  Draw();
  EXPECT_LT(Mean(crate), lit / 4) << "only the dim ambient light is left";
  t.Get<platform::Light>("Lamp").SetEnabled(true);
  t.Get("Crate").SetActive(false);
  Draw();
  EXPECT_LT(Mean(crate), 12);
  t.Get("Canvas/Play").SetActive(false);
  Draw();
  EXPECT_EQ(CountBright(button, 180), 0);
}

TEST_P(Rendering, ASpotLightOnTheCameraLightsWhereItLooks) {
  t.Get<platform::Light>("Lamp").SetEnabled(false);
  auto& flash = t.Get("Camera").AddComponent<platform::Light>();
  flash.kind = "spot";
  flash.spotAngle = 30;
  flash.intensity = 2;
  flash.range = 12;
  Draw();
  EXPECT_GT(Mean(crate), 40) << "the beam hits the crate ahead";
  t.Get("Camera").transform().SetEulerAngles({0, 90, 0});  // look away; the beam turns along
  t.Get("Camera").transform().SetPosition({0, 1, -4});
  Draw();
  EXPECT_LT(Mean(crate), 12);
}

// The beam fades out towards its rim instead of ending in a hard ring: along
// a line from the lit centre outwards, a good part of the lit radius is
// neither full nor dark.
TEST_P(Rendering, ASpotLightHasASoftEdge) {
  t.Get<platform::Light>("Lamp").SetEnabled(false);
  t.Get("Crate").transform().SetPosition({0, 1, 2});
  t.Get("Crate").transform().SetLocalScale({20, 20, 1});  // a wall across the view
  t.Get("Canvas").SetActive(false);
  auto& beam = t.Get("Camera").AddComponent<platform::Light>();
  beam.kind = "spot";
  beam.spotAngle = 40;
  beam.intensity = 0.5f;  // the centre must not saturate
  beam.range = 20;
  Draw();
  const int row = kH / 2;
  const double centre = Mean({kW / 2 - 2, row - 2, kW / 2 + 2, row + 2});
  ASSERT_GT(centre, 60);
  int half = 0, lit = 0;
  for (int x = kW / 2; x < kW; ++x) {
    const double v = (At(x, row)[0] + At(x, row)[1] + At(x, row)[2]) / 3.0;
    if (v > centre * 0.05) ++lit;
    if (v > centre * 0.2 && v < centre * 0.8) ++half;
  }
  ASSERT_GT(lit, 20);
  // A rim a few pixels wide (a hard ring) would leave far fewer.
  EXPECT_GT(half, lit / 6) << half << " of " << lit << " lit pixels in the fading rim";
}

TEST_P(Rendering, VintageEffectTintsByItsParameters) {
  Draw();
  double plainBlue = Mean(background, 2), plainGreen = Mean(background, 1);
  auto& effect = t.Get("Camera").AddComponent<platform::ImageEffect>();
  effect.shader = "Custom/Vintage";
  effect.SetFloat("_MagentaLevel", 0.5f);
  effect.SetFloat("_CyanLevel", 0);
  effect.SetFloat("_YellowLevel", 0);
  Draw();
  EXPECT_EQ(renderer->EffectsApplied(), 1);
  EXPECT_GT(Mean(background, 2), plainBlue + 80) << "magenta lifts the blacks' red and blue";
  EXPECT_LT(Mean(background, 1), plainGreen + 10);
  // A colour parameter by its components: the magenta ink turned green.
  effect.SetFloat("_Magenta.r", 0);
  effect.SetFloat("_Magenta.g", 1);
  effect.SetFloat("_Magenta.b", 0);
  Draw();
  EXPECT_GT(Mean(background, 1), plainGreen + 80);
  EXPECT_LT(Mean(background, 2), plainBlue + 10);
  effect.SetEnabled(false);
  Draw();
  EXPECT_EQ(renderer->EffectsApplied(), 0);
  EXPECT_NEAR(Mean(background, 2), plainBlue, 1);
}

TEST_P(Rendering, AnUnknownShaderPassesThePictureUnchanged) {
  Draw();
  double plain = Mean(crate);
  auto& effect = t.Get("Camera").AddComponent<platform::ImageEffect>();
  effect.shader = "Custom/Missing";
  Draw();
  Draw();
  EXPECT_EQ(renderer->EffectsApplied(), 0);
  EXPECT_NEAR(Mean(crate), plain, 1);
  int lines = 0;
  for (const auto& l : t.LogLines()) lines += l.find("Custom/Missing") != std::string::npos;
  EXPECT_EQ(lines, 1) << "reported once, not every frame";
}

TEST_P(Rendering, EveryQualityLevelDrawsTheSameScene) {
  for (int level : {0, 1, 2, 3}) {
    renderer->SetQualityLevel(level);
    Draw();
    EXPECT_GT(Mean(crate), Mean(background) + 60) << "quality " << level;
    EXPECT_GT(Mean(pointer, 0), 200) << "quality " << level;
  }
}

// Above the lowest level the edges are anti-aliased: a slanted edge of a
// bright box on a black background gets pixels of partial coverage, which a
// picture without multisampling at full resolution would not have.
TEST_P(Rendering, EdgesAreSmoothAboveTheLowestQuality) {
  t.Get<platform::Light>("Lamp").SetEnabled(false);
  t.Get("Canvas").SetActive(false);
  auto& crate = t.Get("Crate");
  crate.transform().SetEulerAngles({0, 0, 20});
  auto mesh = crate.GetComponent<platform::MeshRenderer>();
  mesh->texture = "";
  mesh->color = platform::Color{1, 1, 1, 1};
  mesh->emission = 1;
  auto partial = [&] {
    int n = 0;
    for (int y = kH / 4; y < 3 * kH / 4; ++y)
      for (int x = kW / 4; x < 3 * kW / 4; ++x) {
        const int v = At(x, y)[1];
        n += v > 40 && v < 200 ? 1 : 0;
      }
    return n;
  };
  renderer->SetQualityLevel(3);
  Draw();
  ASSERT_GT(Mean({kW / 2 - 10, kH / 2 - 10, kW / 2 + 10, kH / 2 + 10}), 200) << "the box shows";
  EXPECT_GT(partial(), 100) << "pixels of partial coverage along the slanted edges";
}

// How far a long, straight, slanted edge strays from a straight line, in
// pixels (root mean square across the picture's columns). An aliased edge is
// a staircase of whole pixels of the 3-D picture; smoothing turns the steps
// into partial coverage, which moves each column's crossing onto the line.
class EdgeSmoothing : public Rendering {
 protected:
  void SetUp() override {
    Rendering::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    t.Get<platform::Light>("Lamp").SetEnabled(false);
    t.Get("Canvas").SetActive(false);
    // A light grey wall turned 20 degrees whose upper edge crosses the whole view
    // through its centre, over a black background.
    auto& wall = t.Get("Crate");
    wall.transform().SetEulerAngles({0, 0, 20});
    wall.transform().SetLocalScale({20, 20, 1});
    wall.transform().SetPosition({0, 1 - 10 / std::cos(glm::radians(20.f)), 0});
    auto mesh = wall.GetComponent<platform::MeshRenderer>();
    mesh->texture = "";
    mesh->color = platform::Color{0.8f, 0.8f, 0.8f, 1};
    mesh->emission = 1;
  }
  const Region wallInside{kW / 2 - 10, kH / 4 - 10, kW / 2 + 10, kH / 4 + 10};
  const Region above{kW / 2 - 10, kH * 3 / 4 - 10, kW / 2 + 10, kH * 3 / 4 + 10};

  double Roughness(const QualitySettings& quality) {
    renderer->SetQuality(quality);
    Draw();
    // Per column: the first pixel from the top that is more wall than
    // background, then the crossing from the coverage of a window around it.
    const double wall = Mean(wallInside, 1);
    EXPECT_GT(wall, 100) << "the wall shows";
    std::vector<double> xs, ys;
    for (int x = kW / 8; x < kW * 7 / 8; ++x) {
      int top = -1;
      for (int y = kH - 1; y >= 0 && top < 0; --y)
        if (At(x, y)[1] > wall / 2) top = y;
      if (top < 8 || top > kH - 9) continue;
      double dark = 0;
      for (int y = top - 6; y <= top + 6; ++y) dark += 1 - std::min(1.0, At(x, y)[1] / wall);
      xs.push_back(x);
      ys.push_back(top + 6.5 - dark);
    }
    EXPECT_GT(xs.size(), size_t(kW / 2)) << "the edge crosses the view";
    // Least squares line, then the spread around it.
    const double n = double(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      sx += xs[i], sy += ys[i], sxx += xs[i] * xs[i], sxy += xs[i] * ys[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
    EXPECT_NEAR(std::abs(slope), std::tan(glm::radians(20.0)), 0.05) << "the edge is the wall's";
    double squares = 0;
    for (size_t i = 0; i < xs.size(); ++i) squares += std::pow(ys[i] - (offset + slope * xs[i]), 2);
    return std::sqrt(squares / n);
  }
};

TEST_P(EdgeSmoothing, TheMediumLevelSoftensStairStepsTheLowestLeavesThem) {
  QualitySettings medium = QualityFor(1), mediumPlain = medium, low = QualityFor(0), lowSmoothed = low;
  mediumPlain.fxaa = false;
  lowSmoothed.fxaa = true;
  const double smooth = Roughness(medium), stepped = Roughness(mediumPlain);
  const double lowStepped = Roughness(low), lowWithSmoothing = Roughness(lowSmoothed);
  EXPECT_LT(smooth, stepped * 0.65) << "medium: " << smooth << " px against " << stepped << " px without smoothing";
  EXPECT_GT(lowStepped, lowWithSmoothing * 1.5) << "the lowest level keeps its steps: " << lowStepped << " px, "
                                                << lowWithSmoothing << " px if it smoothed them";
  // Smoothing must not eat into the picture: flat areas keep their colours.
  Roughness(mediumPlain);
  const double wall = Mean(wallInside), background = Mean(above);
  Roughness(medium);
  EXPECT_NEAR(Mean(wallInside), wall, 1);
  EXPECT_NEAR(Mean(above), background, 1);
}

TEST_P(EdgeSmoothing, SmoothingAndBrightnessShareTheFinishWithAnImageEffect) {
  auto& effect = t.Get("Camera").AddComponent<platform::ImageEffect>();
  effect.shader = "Custom/Vintage";  // at its default levels a faint tint
  const double withEffect = Roughness(QualityFor(1));
  EXPECT_EQ(renderer->EffectsApplied(), 1);
  QualitySettings plain = QualityFor(1);
  plain.fxaa = false;
  EXPECT_LT(withEffect, Roughness(plain) * 0.6) << "edges are smoothed after the effect too";
  const double wall = Mean(wallInside);
  renderer->SetBrightness(0.5f);
  EXPECT_LT(Roughness(QualityFor(1)), Roughness(plain) * 0.6);
  const double gain = FinishPass::DarkGain(0.5f), in = wall / 255;
  EXPECT_NEAR(Mean(wallInside), 255 * gain * in / (1 + (gain - 1) * in), 3) << "the brightness applies as well";
}

// The first effect smooths the picture as it reads it; a shader that cannot
// take that (a second sampler, a read with a bias) is drawn as written and
// the smoothing comes after it, as a pass of its own.
TEST_P(EdgeSmoothing, AnEffectThatCannotSmoothAsItReadsIsSmoothedAfterwards) {
  const std::filesystem::path dir = platform::MakeTempDir("effects");
  std::filesystem::create_directories(dir / "shaders" / "Test");
  const std::pair<const char*, const char*> shaders[] = {
      {"TwoPictures", "uniform sampler2D _MainTex;\nuniform sampler2D _Other;\n"
                      "void main() { fragColor = vec4(texture(_MainTex, vUv).rgb + 0.001 * texture(_Other, vUv).rgb, 1.0); }\n"},
      {"Biased", "uniform sampler2D _MainTex;\nvoid main() { fragColor = vec4(texture(_MainTex, vUv, 0.0).rgb, 1.0); }\n"},
      {"Plain", "uniform sampler2D _MainTex;\nvoid main() { fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0); }\n"},
  };
  for (const auto& [name, body] : shaders)
    std::ofstream(dir / "shaders" / "Test" / (std::string(name) + ".frag"))
        << "#version 330 core\nin vec2 vUv;\nout vec4 fragColor;\n" << body;
  renderer = std::make_unique<FrameRenderer>(t.world, dir);
  QualitySettings plain = QualityFor(1);
  plain.fxaa = false;
  auto& effect = t.Get("Camera").AddComponent<platform::ImageEffect>();
  for (const auto& [name, body] : shaders) {
    effect.shader = std::string("Test/") + name;
    const double stepped = Roughness(plain), smooth = Roughness(QualityFor(1));
    EXPECT_EQ(renderer->EffectsApplied(), 1) << name;
    EXPECT_LT(smooth, stepped * 0.65) << name << ": " << smooth << " px against " << stepped << " px";
  }
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Profiles, EdgeSmoothing, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "GLES30" : "GL33"; });

TEST_P(Rendering, ScreenCaptureIsThePictureOfTheFrame) {
  Draw();
  platform::Picture shot = t.world.app().CaptureScreen();
  EXPECT_EQ(shot.channels, 3);
  EXPECT_EQ(shot.pixels, pixels) << "the application reads the renderer's frame";
  platform::Picture back = platform::DecodePng(platform::EncodePng(shot));
  ASSERT_EQ(back.width, kW);
  ASSERT_EQ(back.height, kH);
  // Row 0 of the file is the top of the screen: the button sits there.
  const std::uint8_t* top = &back.pixels[(size_t(kH / 2) * kW + kW / 2) * 4];
  EXPECT_GT(top[0], 200);  // the red pointer in the middle
  EXPECT_LT(top[1], 40);
}

TEST_P(Rendering, TestAdvertisementsCoverTheirPlaces) {
  platform::Ads& ads = t.world.ads();
  ads.Configure({true, 0.f, 0.f, 5.f, "Test"});
  ads.Initialize();
  ads.ShowBanner(platform::Ads::BannerPosition::Top);
  Draw();
  // The banner is a light strip over the dark room's top edge.
  platform::Rect banner = AdBanner(platform::Ads::BannerPosition::Top, kW, kH);
  const Region strip{kW / 2 + 100, int(banner.min.y) + 2, kW / 2 + 200, int(banner.max.y) - 2};
  EXPECT_GT(Mean(strip), 150);
  EXPECT_GT(Mean(crate), Mean(background) + 60) << "the room is still seen";
  ads.ShowInterstitial(nullptr);
  Draw();
  EXPECT_LT(Mean(crate), 40) << "the advertisement covers the game";
  platform::Rect close = AdCloseButton(kW, kH);
  EXPECT_GT(Mean({int(close.min.x) + 2, int(close.min.y) + 2, int(close.min.x) + 8, int(close.min.y) + 8}), 150)
      << "its close button shows";
  EXPECT_GT(CountBright({0, kH / 2, kW, kH * 7 / 10}, 200), 50) << "its title is written";
  ads.Close();
  t.Frames(1);
  Draw();
  EXPECT_GT(Mean(crate), Mean(background) + 60);
}

TEST_P(Rendering, AnImageShowsItsRunTimePictureInsteadOfItsColour) {
  // A photograph-like RGB picture: green left half, blue right half.
  auto picture = std::make_shared<platform::Picture>();
  picture->width = 4;
  picture->height = 2;
  picture->channels = 3;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      picture->pixels.insert(picture->pixels.end(), {0, std::uint8_t(x < 2 ? 255 : 0), std::uint8_t(x < 2 ? 0 : 255)});
  auto image = t.world.Find("Canvas/Pointer")->GetComponent<platform::Image>();
  image->color = platform::Color::White();
  image->picture = picture;
  Draw();
  // The pointer covers the centre 8 x 8 pixels; sample inside each half.
  EXPECT_GT(At(kW / 2 - 3, kH / 2)[1], 200);
  EXPECT_LT(At(kW / 2 - 3, kH / 2)[0], 40);
  EXPECT_GT(At(kW / 2 + 2, kH / 2)[2], 200);
  // A new picture in its place is uploaded afresh.
  auto red = std::make_shared<platform::Picture>(platform::Picture{1, 1, 4, {255, 0, 0, 255}});
  image->picture = red;
  picture.reset();
  Draw();
  EXPECT_GT(At(kW / 2 + 2, kH / 2)[0], 200);
  EXPECT_LT(At(kW / 2 + 2, kH / 2)[2], 40);
}

TEST_P(Rendering, UniformInitialisersAreAnEffectsDefaultsUntilSet) {
  // OpenGL ES has no uniform initialisers; the program sets them itself.
  auto assets = platform::MakeTempDir("effect-defaults");
  std::filesystem::create_directories(assets / "shaders" / "Test");
  std::ofstream(assets / "shaders" / "Test" / "Defaults.frag") << R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform float _Red = 0.75;
uniform vec4 _Tint = vec4(0.0, 0.5, 1.0, 1.0);
uniform vec2 _Pair=vec2(.25, 1e0);
uniform vec3 _Grey = vec3(0.2);
void main() {
  fragColor = vec4(_Red, _Tint.g * _Pair.y, _Tint.b * _Pair.x + _Grey.z - 0.2, 1.0);
}
)";
  renderer = std::make_unique<FrameRenderer>(t.world, assets);
  auto& effect = t.Get("Camera").AddComponent<platform::ImageEffect>();
  effect.shader = "Test/Defaults";
  Draw();
  ASSERT_EQ(renderer->EffectsApplied(), 1);
  EXPECT_NEAR(Mean(background, 0), 191, 2);
  EXPECT_NEAR(Mean(background, 1), 128, 2);
  EXPECT_NEAR(Mean(background, 2), 64, 2);
  effect.SetFloat("_Red", 0);
  Draw();
  EXPECT_LT(Mean(background, 0), 2) << "a set parameter wins over the default";
  EXPECT_NEAR(Mean(background, 1), 128, 2);
  renderer.reset();
  std::filesystem::remove_all(assets);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Rendering, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "GLES30" : "GL33"; });

}  // namespace
}  // namespace desktop
