#pragma once
// Lines the menus show about the game's state, so a player need not remember
// it. ObjectiveLabel repeats the level's opening message (which shows only a
// few seconds at the start) in the pause and Escape menus; SoundOffNotice
// shows its button while the stored sound volume is 0, as it is at the very
// first run, so the player sees why nothing is heard and where to change it.
// PassingNote lets a line of text (the link note) go again: a few seconds
// after it was written, or as soon as one of the screen's panels opens or
// closes, since the line belongs to the screen it was asked from.
#include <string>
#include <vector>

#include "platform/core/script.h"

namespace platform {
class Text;
}

namespace game {

class ObjectiveLabel : public platform::Script {
 public:
  platform::Ref<platform::Text> objective;  // the level's opening message
  platform::Ref<platform::Text> label;      // the menu's line
  std::string prefix = "Goal: ";

  void OnEnable() override { Copy(); }
  void OnFrame() override { Copy(); }  // the message may change as the level goes on

  static void Describe(platform::TypeBuilder<ObjectiveLabel>& t);

 private:
  void Copy();
};

class SoundOffNotice : public platform::Script {
 public:
  platform::Ref<platform::Entity> notice;  // shown while the sound is off

  void OnEnable() override { Follow(); }
  void OnFrame() override { Follow(); }

  static void Describe(platform::TypeBuilder<SoundOffNotice>& t);

 private:
  void Follow();
};

class PassingNote : public platform::Script {
 public:
  platform::Ref<platform::Text> line;
  std::vector<platform::Ref<platform::Entity>> panels;  // the screen's panels
  float seconds = 5;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<PassingNote>& t);

 private:
  std::string shown_;                  // the text being kept, "" none
  float age_ = 0;
  std::vector<bool> panelsWhenShown_;  // which panels were up when it came
  std::vector<bool> PanelsUp() const;
};

// Whether the stored sound volume silences the game (so also when never set).
bool SoundIsOff(platform::World& world);

}  // namespace game
