/*
 * Knows the type of each preference key and keeps the enemy switch. KnownPrefType tries the whole
 * names first and then the prefixes that take a slot number. The enemy functions layer a value
 * held for this run over the stored preference: reading prefers the held one, and storing drops
 * it.
 */
#include "flow/pref_keys.h"

#include <algorithm>
#include <cctype>

#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace game {

namespace {

struct KeyRow {
  std::string_view key;
  PrefType type;
};

using enum PrefType;

constexpr KeyRow kExact[] = {
    {"BunnyOn", Int},          {"Load", Int},
    {"NmSav", Int},            {"Sav", Int},
    {"PrefCheck", Int},        {"playerPref.x", Float},
    {"playerPref.y", Float},   {"playerPref.z", Float},
    {"SliderSound", Float},    {"SliderGraph", Float},
    {"SliderResolut", Float},  {"CountScreen", Int},
    {"OutterLevelLoaded", Int}, {"CurrentOff", Int},
    {"TrapedFree", Int},       {"Hammer", Int},
    // The comfort settings (movement/comfort.h).
    {"ComfortLookSensitivity", Float}, {"ComfortFieldOfView", Float},
    {"ComfortBrightness", Float},      {"ComfortHudMargin", Float},
    {"ComfortInvertLook", Int},        {"ComfortCaptions", Int},
    {"ComfortHudScale", Float},        {"ComfortCaptionSize", Float},
    {"ComfortCaptionBox", Float},      {"ComfortReducedScares", Int},
    {"ComfortCrouchToggle", Int},      {"ComfortHeadBob", Int},
    // The first-run control hints (flow/control_hints.h).
    {"ControlHintsShown", Int},
    // The window's display mode (desktop/screen_mode.h).
    {"DisplayFullScreen", Int},
};

// Followed by the slot number (and, for "NmN", the trigger index).
constexpr KeyRow kPrefixed[] = {
    {"Saved", Int}, {"TimeSave", String}, {"LoadX", Float}, {"LoadY", Float}, {"LoadZ", Float}, {"NmN", Int},
    // What the player carries at a save (flow/load_save_carried.h; docs/saves.md).
    {"Bag", Int}, {"Items", String}, {"InHand", String}, {"Battery", Int}, {"BatteryLife", Float}, {"FlashOn", Int},
    {"PickedUp", String}, {"Opened", String},
};

// The empty string is refused, so a prefix without a number is not a known key. The cast is needed
// because isdigit is undefined for negative char values.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// "Saved3" is an Int, while "Saved" alone is unknown. "BatteryLife2" also starts with "Battery",
// but the rest, "Life2", is not all digits, so the search goes on to the "BatteryLife" row and
// gives Float. A new key needs a row here to be known.
std::optional<PrefType> KnownPrefType(std::string_view key) {
  for (const KeyRow& row : kExact)
    if (key == row.key) return row.type;
  for (const KeyRow& row : kPrefixed)
    if (key.starts_with(row.key) && AllDigits(key.substr(row.key.size()))) return row.type;
  return std::nullopt;
}

namespace {
constexpr const char* kEnemiesOn = "BunnyOn";
}

int EnemiesOn(platform::World& world) {
  return world.app().HeldForRun(kEnemiesOn).value_or(world.prefs().GetInt(kEnemiesOn));
}

void StoreEnemiesOn(platform::World& world, int on) {
  // Without this release, a value held for the run would go on hiding the one stored next.
  world.app().ReleaseHold(kEnemiesOn);
  world.prefs().SetInt(kEnemiesOn, on);
}

// Leaves the stored preference alone, so the player's own choice is still there when the hold is
// gone.
void HoldEnemiesForRun(platform::World& world, int on) { world.app().HoldForRun(kEnemiesOn, on); }

}  // namespace game
