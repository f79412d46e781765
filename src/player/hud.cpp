/*
 * Shows picked-up items in the inventory bar and makes their slots usable. OnStart subscribes to
 * the inventory; each added item then takes the first free slot, and the slot's button is bound to
 * the player method that the PlayerController table gives for the item's name. CheckSlotHandlers
 * goes through the same table for the items of a scene and reports handler references left empty.
 */
#include "player/hud.h"

#include <string_view>

#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "player/item.h"
#include "player/player_controller.h"

namespace game {

void ShowPointer(platform::Image& pointer, bool offered) {
  pointer.color = offered ? platform::Color::Red() : platform::Color::White();
  pointer.sprite = offered ? "pointer_offer" : "pointer_dot";
}

void HUD::OnStart() {
  Inventory->ItemAdded.Subscribe(
      *this, [this](game::Inventory& sender, const InventoryEventArgs& e) { InventoryScript_ItemAdded(sender, e); });
}

void HUD::InventoryScript_ItemAdded(game::Inventory&, const InventoryEventArgs& e) {
  Log("in HUD");
  platform::Transform* bar = transform().Find("Inventory");
  if (!bar) {
    Log("HUD on '", entity().Path(), "' has no child named \"Inventory\"");
    return;
  }
  // Child order decides which slot fills first. In each slot the first child carries the button,
  // and that child's own first child carries the icon.
  for (platform::Transform* slot : bar->Children()) {
    platform::Transform* holder = slot->GetChild(0);
    platform::Transform* iconObject = holder ? holder->GetChild(0) : nullptr;
    platform::Ref<platform::Image> icon = iconObject ? iconObject->entity().GetComponent<platform::Image>() : nullptr;
    if (!icon) {
      Log("HUD: slot '", slot->entity().Path(), "' lacks its button object with an icon image");
      continue;
    }
    // An enabled icon is the only mark of a taken slot: with the first two enabled, the item goes
    // to the third. A scene must therefore start its free slots with the icon disabled.
    if (icon->Enabled()) continue;

    icon->SetEnabled(true);
    icon->sprite = e.Item->Image();
    const std::string name = e.Item->Name();
    // An item without a row in the table still shows its icon, but its button gets no binding.
    if (auto row = PlayerController::SlotHandlerFor(name)) {
      platform::Ref<platform::Button> button = holder->entity().GetComponent<platform::Button>();
      if (!button) {
        Log("HUD: slot '", slot->entity().Path(), "' has no button on its first child");
        return;
      }
      platform::Binding binding;
      binding.target = player;
      binding.method = player->type().FindMethod(row->method);
      binding.label = platform::Cat(player->entity().Path(), "/", player->TypeName(), ".", row->method);
      if (!button->onClick.AddBinding(std::move(binding))) {
        Log("HUD: PlayerController has no method ", row->method);  // the table and the registry disagree
        return;
      }
      Log(row->log);
    }
    // Stops after one slot, or the same item would fill every free one. When all are taken the
    // loop just ends and the bar stays as it was.
    return;
  }
}

// A slot handler whose model the scene left empty would fail with a null
// reference at the first tap of the slot: each item of the scene that the
// table names has its handler's references checked at load.
void HUD::CheckSlotHandlers(const HUD& hud, std::vector<std::string>& faults) {
  if (!hud.player) return;  // a required field: reported already
  const PlayerController& p = *hud.player;
  for (const auto& o : hud.world().Objects()) {
    if (!o->GetComponent<game::Item>()) continue;
    if (auto row = PlayerController::SlotHandlerFor(o->Name())) {
      const platform::MethodInfo* m = p.type().FindMethod(row->method);
      if (!m) continue;
      // The method's registration names the fields it uses. Each one still null adds its own
      // fault, so a handler with two empty fields gives two for one item.
      for (const std::string& used : m->uses) {
        const platform::FieldInfo* f = p.type().FindField(used);
        if (f && f->get(p).IsNull())
          faults.push_back(platform::Cat("the slot of '", o->Name(), "' calls PlayerController.", row->method,
                                            ", which needs PlayerController.", used, " wired on '", p.entity().Path(), "'"));
      }
    }
  }
}

void HUD::Describe(platform::TypeBuilder<HUD>& t) {
  t.Doc("The inventory bar: puts each taken item into the first free slot.");
  t.Check(&HUD::CheckSlotHandlers);
  t.FillsChildButtons();
  t.Field("Inventory", &HUD::Inventory, "The inventory whose items the bar shows.").Required();
  t.Field("player", &HUD::player, "The player controller whose handlers the slots call.").Required();
}

}  // namespace game
