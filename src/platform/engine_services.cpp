// The engine's assembly: builds every service a world owns, in the order in
// which they may reach each other while they are made, and runs them where
// the world's frame hands over (see FramePhase). It stands outside core/, so
// core/ includes none of the rooms above it.
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"
#include "platform/core/world_services.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/services/ads.h"
#include "platform/services/animation.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"
#include "platform/services/data_notice.h"
#include "platform/services/input.h"
#include "platform/services/tween.h"
#include "platform/services/ui.h"

namespace platform {

class EngineServices : public WorldServices {
 public:
  EngineServices(World& world, ServiceSet& set) : clock_(world.frameClock) {
    set.prefs = Make(prefs_, world);
    set.input = (input_ = std::make_unique<Input>()).get();
    set.physics = Make(physics_, world);
    set.navigation = Make(navigation_, world);
    set.scenes = Make(scenes_, world);
    set.app = Make(app_, world);
    set.audio = Make(audio_, world);
    set.animation = Make(animation_, world);
    set.tweens = Make(tweens_, world);
    set.ui = Make(ui_, world);
    set.ads = Make(ads_, world);  // reads its stored consent through app
    notice_ = std::make_unique<DataNotice>(world);
  }

  // Members go in reverse: the notice and the ads first, the preferences last.
  ~EngineServices() override = default;

  void Run(FramePhase phase, float seconds) override {
    switch (phase) {
      case FramePhase::RealTime:
        ads_->Update(seconds);
        app_->Update();
        break;
      case FramePhase::PhysicsStep: physics_->Step(seconds); break;
      case FramePhase::Navigation: navigation_->Update(seconds); break;
      case FramePhase::AfterScripts: {
        {
          PartTimer part(clock_, FramePart::Animation);
          tweens_->Update(seconds);
          animation_->Update(seconds);
        }
        PartTimer part(clock_, FramePart::Audio);
        audio_->Update(seconds);
        break;
      }
      case FramePhase::EndOfFrame:
        scenes_->ApplyPending();
        prefs_->SaveAtFrameEnd();
        notice_->Update(seconds);
        input_->EndFrame();
        break;
    }
  }

 private:
  template <class T> static T* Make(std::unique_ptr<T>& slot, World& world) {
    slot = std::make_unique<T>(world);
    return slot.get();
  }

  FrameClock& clock_;  // --stats: the parts of AfterScripts timed apart
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Animation> animation_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<DataNotice> notice_;
};

std::unique_ptr<WorldServices> MakeWorldServices(World& world, ServiceSet& set) {
  return std::make_unique<EngineServices>(world, set);
}

}  // namespace platform
