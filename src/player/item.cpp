/*
 * Supplies an item's name and picture to the inventory bar; picking it up deactivates the whole
 * object, not just this component.
 */
#include "player/item.h"

#include "platform/core/registry.h"

namespace game {

std::string Item::Name() const { return entity().Name(); }
std::string Item::Image() const { return _image; }
void Item::OnPickUp() { entity().SetActive(false); }

void Item::Describe(platform::TypeBuilder<Item>& t) {
  t.Doc("Makes its object an inventory item, taken by looking at it.");
  t.Field("_image", &Item::_image, "Sprite shown in the inventory slot.").Names(platform::AssetKind::Sprite);
}

}  // namespace game
