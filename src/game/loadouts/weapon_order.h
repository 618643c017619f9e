#pragma once

#include <string>
#include <vector>

#include "catalogue/bundles/pack_item.h"
#include "engine/object/ref.h"
#include "engine/tasks/task.h"

namespace tavrik {

class X_Weapon;

/// The order in which the editor's menus offer weapons: fists last, then by type, then by rarity, then by name from Z
/// to A. Equal weapons keep their order.
void SortWeaponsForMenus(std::vector<Ref<X_Weapon>>& weapons);

/// Loads what the editor needs of the items and the items themselves, for a weapon menu. When some did not load, it
/// writes their slugs to the crash log, cancels any scene loading and gives them; the menu then tells the user.
Task<std::vector<std::string>> LoadWeaponsForMenus(std::vector<PackItem> items);
/// The loaded weapons of the items, in the menus' order.
std::vector<Ref<X_Weapon>> LoadedWeaponsForMenus(const std::vector<PackItem>& items);

}  // namespace tavrik
