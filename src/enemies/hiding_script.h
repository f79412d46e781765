#pragma once
// HidingScript: a hiding spot (a locker). Its parent's first child marks the
// inside position, the second the outside. The player at the spot may hide:
// he is moved inside, and if he was strictly within the first enemy's look
// radius the shown enemies find him ("Wait"), crawl in 3 s later
// ("HiddenFound", a scream) and 2 s after that hand over to the watch-video
// or death panel. Otherwise the shown enemies go back to their paths.
// Whether the enemies can see the player is the locker volume's business
// (LockerHidingTrigger); this script only moves him and decides the crawl.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class HidingScript : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;

  Object hideBtn1;
  Object unhideBtn;
  bool hidden = false;
  bool hiddenFound = false;  // the first enemy stares at the player until the panel
  Object enemyAnim1, enemyAnim2, enemyAnim3;
  Object player;  // stored when the player enters the volume
  float distance = 0;  // player to the first enemy, while that one is shown
  bool isFound = true;  // the player is at the spot and may hide or unhide
  platform::Ref<platform::AudioSource> scream;

  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  void OnHide1();
  void OnUnHide1(Object unhidePosition);  // the argument is not used
  void CrawlAttack1();
  void CrawlAttack2();
  void CrawlAttack3();
  void WatchVideo();

  static void Describe(platform::TypeBuilder<HidingScript>& t);

 private:
  void CrawlAttack(const Object& enemy);
};

}  // namespace game
