#pragma once
// Captions: a short line at the bottom centre of the screen for the sounds a
// player should notice (a door creaking, the Crone attacking, knocking,
// footsteps behind a wall), for players who play without sound or cannot
// hear it. Shown only while the comfort setting "ComfortCaptions" is on.
//
// The captions come from assets/captions.json, which names each clip's
// caption: {"door_creak": "A door creaks", ...}. Clips it does not name get
// no caption; neither do sounds from the player's own object (its own steps,
// jumps and landings), which the player makes and knows. A sound placed in
// the world says from where, as the main camera faces: "[Footsteps, left]"
// (ahead, behind, left or right; nothing closer than kNearby).
#include <map>
#include <string>

#include "platform/core/script.h"

namespace platform {
class Text;
class AudioSource;
}

namespace game {

class Captions : public platform::Script {
 public:
  platform::Ref<platform::Text> line;  // the caption widget
  float holdSeconds = 2.5f;            // how long a caption stays after its sound starts

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The caption for a clip ("" when it has none).
  std::string CaptionFor(const std::string& clip) const;
  static constexpr float kNearby = 1;  // metres

  static void Describe(platform::TypeBuilder<Captions>& t);

 private:
  void Heard(const platform::AudioSource& source, const std::string& clip);
  std::string Placed(const std::string& caption, const platform::AudioSource& source);
  std::map<std::string, std::string> table_;
  float shownFor_ = 0;
};

}  // namespace game
