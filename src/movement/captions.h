#pragma once
// Captions: a short line at the bottom centre of the screen for the sounds a
// player should notice (a door creaking, the Crone attacking, knocking,
// footsteps behind a wall), for players who play without sound or cannot
// hear it. Shown only while the comfort setting "ComfortCaptions" is on, at
// the size ("ComfortCaptionSize") and on a box as opaque ("ComfortCaptionBox")
// as the player chose.
//
// The captions come from assets/captions.json, which names each clip's
// caption, as text or with its kind and source:
//   {"door_creak": "[A door creaks]",
//    "enemy_growl": {"text": "[Growls]", "kind": "voice", "source": "The Crone"}, ...}
// Kinds are "effect" (the default), "voice" and "music", each in a colour of
// its own; a source goes before the text ("The Crone: [Growls]"). A sound
// placed in the world says where it is: "[Footsteps, behind]". Sounds from the
// player's own object (its own steps, jumps and landings), which the player
// makes and knows, are not captioned.
#include <map>
#include <string>

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace platform {
class Text;
class Image;
class AudioSource;
}

namespace game {

struct Caption {
  std::string text, kind = "effect", source;
};

// Where a sound at `offset` from the listener lies for a listener facing
// `forward`, on the ground plane: "ahead", "right", "behind" or "left".
std::string CaptionDirection(platform::vec3 forward, platform::vec3 offset);
// The line shown: source, text, and the direction inside the brackets.
std::string CaptionLine(const Caption& caption, const std::string& direction);
// The colour of a kind of caption; none for a kind that is not one.
bool CaptionColour(const std::string& kind, platform::Color& colour);
// Font size (canvas units) of a caption size setting 0, 1, 2.
int CaptionFontSize(float captionSize);

class Captions : public platform::Script {
 public:
  platform::Ref<platform::Text> line;  // the caption widget
  platform::Ref<platform::Image> box;  // behind it, or empty
  float holdSeconds = 2.5f;            // how long a caption stays after its sound starts

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The caption for a clip (empty text when it has none).
  Caption CaptionFor(const std::string& clip) const;

  static void Describe(platform::TypeBuilder<Captions>& t);

 private:
  void Heard(const platform::AudioSource& source, const std::string& clip);
  void Clear();
  std::map<std::string, Caption> table_;
  float shownFor_ = 0;
};

}  // namespace game
