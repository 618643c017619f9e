#include "catalogue/elements/custom_item_list.h"

#include "assets/weapons/x_weapon.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CustomItemList);

void CustomItemList::OnWake() {
    if (Instance) {
        Destroy(sceneObject);
        return;
    }
    Instance = this;
    sceneObject->KeepAcrossScenes();
    Authenticator::OnCloudLogin.Add(this, &CustomItemList::RefreshItems);
}

Task<> CustomItemList::EnsureDataIsLoaded(bool forceUpdate) {
    if (!isDataLoaded || forceUpdate) {
        co_await FetchGameItems();
    }
}

Task<> CustomItemList::FetchGameItems() {
    co_await Until([] { return Authenticator::IsAuthenticationComplete; });
    isDataLoaded = false;
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("listGameItems");
    try {
        GameItems = answer.Get<GameItemByCategoryPrimary>("data.listGameItems");
        isDataLoaded = true;
    } catch (const std::exception& error) {
        GameItems = {};
        Logging::LogError(error.what());
    }
    RebuildLookupTable();
}

std::array<std::vector<GameItem>*, 16> CustomItemList::AllLists() {
    auto& [skins, armor, weapons] = GameItems;
    return {&weapons.FIST,
            &weapons.PISTOL,
            &weapons.RIFLE,
            &weapons.BOW,
            &weapons.SHIELD,
            &weapons.SWORD_ONE_HAND,
            &weapons.SWORD_TWO_HANDS,
            &weapons.MAGIC_WAND_ONE_HAND,
            &weapons.MAGIC_WAND_TWO_HANDS,
            &skins.SKIN,
            &armor.HEAD,
            &armor.FACE,
            &armor.CHEST,
            &armor.CHEST_OVERWEAR,
            &armor.LEGS,
            &armor.FEET};
}

void CustomItemList::RebuildLookupTable() {
    GameItemsLookupTable.clear();
    for (const std::vector<GameItem>* list : AllLists()) {
        for (const GameItem& item : *list) {
            GameItemsLookupTable.emplace(item.slug, item);
        }
    }
    MessageBroker::Instance().Publish(CustomItemListPopulatedNotification{});
}

const std::vector<GameItem>* CustomItemList::GetWeaponList(WeaponTypes type) {
    const GameItemByCategorySecondaryWeapon& weapons = GameItems.WEAPON;
    switch (type) {
        case WeaponTypes::Sword:
            return &weapons.SWORD_ONE_HAND;
        case WeaponTypes::TwoHandedSword:
            return &weapons.SWORD_TWO_HANDS;
        case WeaponTypes::Shield:
            return &weapons.SHIELD;
        case WeaponTypes::Bow:
            return &weapons.BOW;
        case WeaponTypes::MagicWand:
            return &weapons.MAGIC_WAND_ONE_HAND;
        case WeaponTypes::TwoHandedMagicWand:
            return &weapons.MAGIC_WAND_TWO_HANDS;
        case WeaponTypes::Pistol:
            return &weapons.PISTOL;
        case WeaponTypes::Rifle:
            return &weapons.RIFLE;
        default:
            return nullptr;
    }
}

const GameItem* CustomItemList::GetWeapon(WeaponTypes type, std::string_view slug) {
    const std::vector<GameItem>* list = GetWeaponList(type);
    if (!list) {
        return nullptr;
    }
    const auto found = std::ranges::find(*list, slug, &GameItem::slug);
    return found == list->end() ? nullptr : &*found;
}

int CustomItemList::GetWeaponPrice(const X_Weapon* weapon) {
    const GameItem* item = weapon ? GetWeapon(weapon->Type, weapon->slug) : nullptr;
    return item ? item->price : 0;
}

bool CustomItemList::IsWeaponUnlocked(const X_Weapon* weapon) {
    const GameItem* item = weapon ? GetWeapon(weapon->Type, weapon->slug) : nullptr;
    return !item || item->unlocked;
}

void CustomItemList::MarkUnlocked(const std::string& slug) {
    for (std::vector<GameItem>* list : AllLists()) {
        for (GameItem& item : *list) {
            if (item.slug == slug) {
                item.unlocked = true;
            }
        }
    }
    if (const auto found = GameItemsLookupTable.find(slug); found != GameItemsLookupTable.end()) {
        found->second.unlocked = true;
    }
}

}  // namespace tavrik
