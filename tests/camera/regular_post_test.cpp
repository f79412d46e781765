// The colour filter: switched off where effects are unsupported, drawing
// through the Vintage material with its six parameters where the shader is
// found, copying every frame unchanged where it is not.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "camera/regular_post.h"
#include "camera_room.h"
#include "platform/core/registry.h"
#include "platform/services/application.h"

namespace cameratest {
namespace {

// A renderer that knows a given set of shaders.
class KnownShaders : public platform::ImageEffectRenderer {
 public:
  explicit KnownShaders(std::set<std::string> names) : names_(std::move(names)) {}
  std::shared_ptr<const platform::Shader> FindShader(const std::string& name) override {
    if (!names_.count(name)) return nullptr;
    // Each known shader is made once, at its first request, and the same object is handed out
    // afterwards, so tests can compare shaders by pointer. An unknown name returns null above and
    // leaves no entry here.
    auto& s = made_[name];
    if (!s) s = std::make_shared<const platform::Shader>(platform::Shader{name});
    return s;
  }

 private:
  std::set<std::string> names_;
  std::map<std::string, std::shared_ptr<const platform::Shader>> made_;
};

// One drawn frame as the effects leave it: the material of each blit, or
// nothing for a copy.
struct Frame : platform::RenderImage {
  // One entry per call, in order. The material is stored by value, so an entry keeps the
  // parameters of its own blit even if the filter's material changes later; an empty optional
  // stands for Copy().
  std::vector<std::optional<platform::Material>> draws;
  void Blit(const platform::Material& m) override { draws.emplace_back(m); }
  void Copy() override { draws.emplace_back(std::nullopt); }
};

class FilterTest : public CameraTest {
 protected:
  // A world drawn by a renderer that knows these shaders.
  CameraRoom& StartWith(std::set<std::string> shaders) {
    // Set before the room is built, because the callback below reads it through `this`.
    renderer = std::make_shared<KnownShaders>(std::move(shaders));
    room = std::make_unique<CameraRoom>(dir, [this](platform::World& w) { w.app().SetImageEffects(renderer); });
    return *room;
  }
  game::RegularPost& filter() { return room->t.Get<game::RegularPost>("Player/Eyes"); }
  // What the window does after the camera has drawn.
  Frame Draw() {
    // The world's frame runs first, then the effects are called by hand on a fresh Frame, so
    // `draws` holds the calls of this one frame. With no effect listed it stays empty, which
    // differs from a copied frame: that has one empty entry.
    room->t.Frames(1);
    Frame f;
    for (const auto& e : platform::CameraImageEffects(room->t.world)) e.handler->OnRenderImage(f);
    return f;
  }
  std::shared_ptr<KnownShaders> renderer;
};

TEST_F(FilterTest, WithoutEffectSupportItSwitchesItselfOffAtItsFirstFrame) {
  CameraRoom& r = Start();  // headless: no renderer
  EXPECT_FALSE(filter().Enabled());
  EXPECT_EQ(filter().curShader, nullptr);
  r.t.Frames(3);
  EXPECT_TRUE(platform::CameraImageEffects(r.t.world).empty()) << "the view is never filtered";
  EXPECT_EQ(filter().curMaterial, nullptr);
}

TEST_F(FilterTest, DrawsThroughTheVintageMaterialWithItsSixParameters) {
  StartWith({"Custom/Vintage"});
  ASSERT_TRUE(filter().Enabled());
  ASSERT_NE(filter().curShader, nullptr);
  EXPECT_EQ(filter().curShader->name, "Custom/Vintage");
  EXPECT_EQ(filter().curMaterial, nullptr) << "made at the first drawn frame";
  Frame f = Draw();
  ASSERT_EQ(f.draws.size(), 1u);
  ASSERT_TRUE(f.draws[0]);
  const platform::Material& m = *f.draws[0];
  EXPECT_EQ(m.shader(), filter().curShader);
  // Whole maps are compared, so an extra parameter fails as well as a missing or wrong one: three
  // levels here and three colours below make the six.
  EXPECT_EQ(m.Floats(), (std::map<std::string, float>{{"_YellowLevel", 0.01f}, {"_CyanLevel", 0.03f}, {"_MagentaLevel", 0.04f}}));
  EXPECT_EQ(m.Colors(), (std::map<std::string, platform::Color>{{"_Yellow", {1, 235.f / 255.f, 4.f / 255.f, 1}},
                                                                {"_Cyan", {0, 1, 1, 1}},
                                                                {"_Magenta", {1, 0, 1, 1}}}));
  EXPECT_EQ(&filter().material(), filter().curMaterial.get());
}

TEST_F(FilterTest, ChangedFieldsShowFromTheNextFrame) {
  StartWith({"Custom/Vintage"});
  Draw();
  // Holding the first material keeps its address taken, so the pointer comparison at the end can't
  // be fooled by a new one made in the same place.
  std::shared_ptr<platform::Material> made = filter().curMaterial;
  filter().MagentaLevel = 0.5f;
  filter().Cyan = {0.2f, 0.4f, 0.6f, 1};
  Frame f = Draw();
  ASSERT_TRUE(f.draws.at(0));
  EXPECT_EQ(f.draws[0]->GetFloat("_MagentaLevel"), 0.5f);
  EXPECT_EQ(f.draws[0]->GetColor("_Cyan"), (platform::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(filter().curMaterial, made) << "the same material, frame after frame";
}

TEST_F(FilterTest, DisablingReleasesTheMaterialAtOnceAndEnablingMakesAFreshOne) {
  StartWith({"Custom/Vintage"});
  Draw();
  // A weak pointer watches without owning; a shared one would itself keep the material alive and
  // `expired()` could not become true.
  std::weak_ptr<platform::Material> old = filter().curMaterial;
  filter().SetEnabled(false);
  EXPECT_TRUE(old.expired()) << "destroyed immediately, not at the end of the frame";
  EXPECT_TRUE(Draw().draws.empty()) << "a disabled filter draws nothing";
  filter().SetEnabled(true);
  // Enabling alone makes no material; the next drawn frame does.
  EXPECT_EQ(filter().curMaterial, nullptr);
  Frame f = Draw();
  ASSERT_EQ(f.draws.size(), 1u);
  EXPECT_TRUE(f.draws[0]);
  EXPECT_NE(filter().curMaterial, nullptr);
}

TEST_F(FilterTest, WithoutTheShaderEveryFrameIsCopiedUnchanged) {
  // Effects are supported here but the name isn't known, so unlike the case with no renderer the
  // filter stays enabled.
  StartWith({"Custom/Other"});
  EXPECT_TRUE(filter().Enabled());
  EXPECT_EQ(filter().curShader, nullptr);
  for (int i = 0; i < 3; ++i) {
    Frame f = Draw();
    ASSERT_EQ(f.draws.size(), 1u);
    EXPECT_FALSE(f.draws[0]) << "frame " << i << " copied";
  }
  EXPECT_EQ(filter().curMaterial, nullptr);
}

TEST_F(FilterTest, ShaderAndMaterialAreMadeByCodeAndReadBackByName) {
  StartWith({"Custom/Vintage"});
  Draw();
  const platform::TypeInfo& type = filter().type();
  // ToString() writes a string value with its quotes, so they belong to the expected text.
  EXPECT_EQ(type.FindField("curShader")->get(filter()).ToString(), "\"Custom/Vintage\"");
  platform::Value material = type.FindField("curMaterial")->get(filter());
  ASSERT_TRUE(material.IsObject());
  EXPECT_EQ(material.AsObject().at("shader").AsString(), "Custom/Vintage");
  // The level is the float 0.03f, which merely widened to double would be about 0.0299999993 and
  // fail this exact comparison; the value read back has to be the decimal 0.03.
  EXPECT_EQ(material.AsObject().at("floats").AsObject().at("_CyanLevel").AsNumber(), 0.03);

  // Reading the field works, but a scene that tries to set it must fail to load.
  platform::TestWorld scene;
  EXPECT_FALSE(scene.Load(R"({"objects": [{"name": "Eyes", "components": [
      {"type": "Camera"}, {"type": "RegularPost", "curShader": "Custom/Vintage"}]}]})"));
  // The fault has to name the field, so that a load failing for another reason doesn't pass.
  EXPECT_NE(scene.FaultText().find("curShader"), std::string::npos) << scene.FaultText();
}

}  // namespace
}  // namespace cameratest
