#pragma once

#include <vector>

#include "engine/object/ref.h"

namespace tavrik {

class X_Weapon;

/// The order in which the editor's menus offer weapons: fists last, then by type, then by rarity, then by name from Z
/// to A. Equal weapons keep their order.
void SortWeaponsForMenus(std::vector<Ref<X_Weapon>>& weapons);

}  // namespace tavrik
