#pragma once
// SavedTriggers: remembers which one-shot trigger objects of the level were
// used up (destroyed) when a slot was saved, and destroys them again when
// that slot is continued. A hidden trigger still counts as armed.
#include <string>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/script.h"

namespace game {

// One slot's record: entry t is 1 when trigger object t was used up.
struct NumsSaveds {
  std::vector<int> SaveTrig;
};

class SavedTriggers : public platform::Script {
 public:
  std::vector<platform::Ref<platform::Entity>> TriggerObjects;
  std::string TagTrigger;
  std::vector<NumsSaveds> _NumsSaveds;

  void OnStart() override;
  // Writes the slot's flags under "NmN" + slot + index.
  void SaveNums(int slot);
  // Why a save into or a load from `slot` would break the slot keys ("" when it is sound).
  std::string SlotProblem(int slot) const;

  static void Describe(platform::TypeBuilder<SavedTriggers>& t);

 private:
  static void Rules(const SavedTriggers& s, std::vector<std::string>& faults);
};

}  // namespace game

namespace platform {
template <> struct Codec<game::NumsSaveds> {
  static std::string Name() { return "slot record {SaveTrig: [0 or 1, ...]}"; }
  static Value Write(const game::NumsSaveds& n) { return Value::Object{{"SaveTrig", Codec<std::vector<int>>::Write(n.SaveTrig)}}; }
  static bool Read(const Value& v, const RefResolver& r, game::NumsSaveds& out, std::string& err) {
    if (!v.IsObject()) { err = std::string("expected {\"SaveTrig\": [...]}, got ") + v.KindName(); return false; }
    if (!v.Has("SaveTrig")) { out.SaveTrig.clear(); return true; }
    return Codec<std::vector<int>>::Read(v["SaveTrig"], r, out.SaveTrig, err);
  }
};
}  // namespace platform
