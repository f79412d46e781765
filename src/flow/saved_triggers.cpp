/*
 * At level start the flags of the slots are read from the store, the continued slot's used
 * triggers are destroyed, and the flags in memory are then cleared. SaveNums later writes whatever
 * the flags hold and does not look at the trigger objects, so they must be brought up to date
 * before it is called. Both paths go through SlotProblem before they index by slot.
 */
#include "flow/saved_triggers.h"

#include <algorithm>

#include "flow/menu.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

// The order of the tests matters: the range tests come before the slot is used as an index. With 3
// records, slot 3 stops at the second test and never reaches the third.
std::string SavedTriggers::SlotProblem(int slot) const {
  if (slot < 0 || slot >= kMaxSaveSlots) return "slot numbers run from 0 to " + std::to_string(kMaxSaveSlots - 1);
  if (slot >= static_cast<int>(_NumsSaveds.size()))
    return "SavedTriggers has records for " + std::to_string(_NumsSaveds.size()) + " slots";
  if (_NumsSaveds[static_cast<size_t>(slot)].SaveTrig.size() != TriggerObjects.size())
    return "the slot's SaveTrig does not have one entry per trigger object";
  return {};
}

void SavedTriggers::OnStart() {
  platform::Prefs& prefs = world().prefs();
  // The lengths come from the records as they stand; nothing is resized here, so a record with an
  // empty SaveTrig reads no keys.
  for (size_t s = 0; s < _NumsSaveds.size(); ++s)
    for (size_t t = 0; t < _NumsSaveds[s].SaveTrig.size(); ++t)
      _NumsSaveds[s].SaveTrig[t] = prefs.GetInt(platform::TriggerKey(static_cast<int>(s), static_cast<int>(t)));
  int slot = prefs.GetInt("NmSav");
  if (prefs.GetInt("Load") == 1) {
    std::string problem = SlotProblem(slot);
    if (!problem.empty()) {
      Log("Refused to restore the triggers of slot ", slot, ": ", problem);
    } else {
      // SlotProblem has confirmed that this list is as long as TriggerObjects, so one index serves
      // both. Flags 0, 1, 0 destroy only the second trigger; a reference that is already empty is
      // skipped.
      const auto& flags = _NumsSaveds[static_cast<size_t>(slot)].SaveTrig;
      for (size_t t = 0; t < flags.size(); ++t)
        if (flags[t] == 1 && TriggerObjects[t]) world().Destroy(*TriggerObjects[t]);
    }
  }
  // From here on a slot's flags only ever become 1, when a save finds its
  // trigger gone.
  for (auto& record : _NumsSaveds) std::fill(record.SaveTrig.begin(), record.SaveTrig.end(), 0);
}

// Zeros are written as well as ones, so saving over a slot replaces the flags of its earlier save
// instead of adding to them.
void SavedTriggers::SaveNums(int slot) {
  if (std::string problem = SlotProblem(slot); !problem.empty()) {
    Log("Refused to write the triggers of slot ", slot, ": ", problem);
    return;
  }
  const auto& flags = _NumsSaveds[static_cast<size_t>(slot)].SaveTrig;
  for (size_t t = 0; t < flags.size(); ++t) world().prefs().SetInt(platform::TriggerKey(slot, static_cast<int>(t)), flags[t]);
}

// Checks every record up front for the size mismatch that SlotProblem would report only when that
// slot is used.
void SavedTriggers::Rules(const SavedTriggers& s, std::vector<std::string>& faults) {
  if (s._NumsSaveds.size() > static_cast<size_t>(kMaxSaveSlots))
    faults.push_back(std::to_string(s._NumsSaveds.size()) + " slot records; trigger keys keep at most " +
                     std::to_string(kMaxSaveSlots) + " slots apart");
  for (size_t i = 0; i < s._NumsSaveds.size(); ++i)
    if (s._NumsSaveds[i].SaveTrig.size() != s.TriggerObjects.size())
      faults.push_back("_NumsSaveds[" + std::to_string(i) + "].SaveTrig has " + std::to_string(s._NumsSaveds[i].SaveTrig.size()) +
                       " entries for " + std::to_string(s.TriggerObjects.size()) + " TriggerObjects");
}

void SavedTriggers::Describe(platform::TypeBuilder<SavedTriggers>& t) {
  t.Doc("Which one-shot triggers were used up at each slot's save; continuing a slot destroys them again.");
  t.Field("TriggerObjects", &SavedTriggers::TriggerObjects, "The one-shot trigger objects whose use is remembered.");
  t.Field("TagTrigger", &SavedTriggers::TagTrigger, "Not read by the game.");
  t.Field("_NumsSaveds", &SavedTriggers::_NumsSaveds, "One record per slot; each SaveTrig as long as TriggerObjects.");
  t.Check(&SavedTriggers::Rules);
}

}  // namespace game
