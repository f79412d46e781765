/*
 * Writes the locks undone in the level to one string preference per slot, and undoes them again
 * from it. SaveOpened goes through the lock table and adds a line for a lock whose flag is set:
 * object path, handler name and, for a used-up key, that key's path, parted by tabs. RestoreOpened
 * splits the lines, finds the object and its script again and calls the handler through the
 * level's button binding. Both sides share the table and the handler names, so a renamed handler
 * leaves older lines without a match; they are logged and skipped.
 */
#include "flow/load_save_opened.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"
#include "player/player_controller.h"

namespace game {

namespace {

using P = PlayerController;
constexpr const char* kKey = "Opened";

// Each lock: its script, the flag that says it is undone, the handler that
// undoes it, and the flag of the pick-up whose key it uses (null: none).
struct Lock {
  const char* type;
  const char* flag;
  const char* method;
  bool P::*key;
};
const Lock kLocks[] = {
    {"MainDoor", "isLock1Unlocked", "UnlockLock1", &P::hasKey1},
    {"MainDoor", "isLock2Unlocked", "UnlockLock2", nullptr},
    {"MainDoor", "isPlankUnlocked", "UnlockPlank", &P::hasHammer},
    {"MainDoor", "isChainUnlocked", "UnlockChain", &P::hasGoldlockKey},
    {"FirstFloorMD", "isKeyLockUnlocked", "OnUnlockKeyhole", &P::haskeyholekey},
};

// The level's binding of `method` on `target` (a button passes its object).
const platform::Binding* BindingOf(platform::World& world, const platform::Component& target, const std::string& method) {
  for (platform::Button* button : world.FindComponents<platform::Button>(true))
    for (const platform::Binding& b : button->onClick.Bindings())
      if (b.target.get() == &target && b.method && b.method->name == method) return &b;
  return nullptr;
}

// An empty field between two tabs keeps its place, so the third field is the key's path whenever
// there is one; an empty line gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  return out;
}

}  // namespace

void SaveOpened(PlayerController& player, int slot) {
  platform::World& world = player.world();
  std::string text;
  for (const Lock& lock : kLocks)
    for (platform::Component* c : world.FindComponents<platform::Component>(true)) {
      if (c->TypeName() != lock.type) continue;
      const platform::FieldInfo* f = c->type().FindField(lock.flag);
      // A script that has no field of that name counts as still locked.
      if (!f || !f->get(*c).AsBool()) continue;
      std::string line = c->entity().Path() + "\t" + lock.method;
      // The key it used, when taken from the level and not laid down again.
      if (P::Object key = lock.key ? player.TakenInHand(player.*lock.key) : P::Object(); key && !key->ActiveSelf())
        line += "\t" + key->Path();
      text += (text.empty() ? "" : "\n") + line;
    }
  // Stored even when nothing is undone, so that saving over a used slot replaces its old list.
  world.prefs().SetString(platform::SlotKey(kKey, slot), text);
}

void RestoreOpened(PlayerController& player, int slot) {
  platform::World& world = player.world();
  const std::string key = platform::SlotKey(kKey, slot);
  if (!world.prefs().HasKey(key)) return;
  std::istringstream in(world.prefs().GetString(key));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 2) continue;
    platform::Entity* object = world.Find(f[0]);
    platform::Component* lock = nullptr;
    // Handler and script type must both match the row, since an object can carry several
    // components.
    for (const Lock& l : kLocks)
      if (object && f[1] == l.method)
        for (const auto& c : object->Components())
          if (c->TypeName() == l.type) lock = c.get();
    const platform::Binding* b = lock ? BindingOf(world, *lock, f[1]) : nullptr;
    if (!b) {
      player.Log("Slot ", slot, " kept '", f[0], "' undone by ", f[1], ", which this level has no button for");
      continue;
    }
    b->method->call(*lock, b->arg);
    // Two fields mean that no key was used up; a third names the one to hide.
    if (f.size() > 2)
      if (platform::Entity* usedKey = world.Find(f[2])) usedKey->SetActive(false);
  }
}

}  // namespace game
