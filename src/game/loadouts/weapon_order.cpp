#include "game/loadouts/weapon_order.h"

#include <algorithm>
#include <tuple>

#include "assets/weapons/x_weapon.h"

namespace tavrik {

void SortWeaponsForMenus(std::vector<Ref<X_Weapon>>& weapons) {
    std::ranges::stable_sort(weapons, [](const Ref<X_Weapon>& a, const Ref<X_Weapon>& b) {
        const auto key = [](const X_Weapon& weapon) {
            return std::tuple(weapon.Name == "Fists", static_cast<int>(weapon.Type),
                              static_cast<int>(weapon.RarityType));
        };
        if (key(*a) != key(*b)) {
            return key(*a) < key(*b);
        }
        return a->Name > b->Name;
    });
}

}  // namespace tavrik
