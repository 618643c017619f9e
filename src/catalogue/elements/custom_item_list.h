#pragma once

#include <array>
#include <map>

#include "engine/io/record.h"
#include "engine/scene/component.h"

namespace tavrik {

class X_Weapon;
enum class WeaponTypes;

/// A skin, a piece of armour or a weapon that an avatar can have.
struct GameItem {
    std::string id;
    std::string status;
    std::string title;
    std::string slug;
    std::string assetname;
    std::string rarity;
    std::string categoryPrimary;
    std::string categorySecondary;
    int price = 0;
    int dropRate = 0;
    int statAttack = 0;
    int statDefense = 0;
    int statSpeed = 0;
    int statJump = 0;
    int statHp = 0;
    bool unlocked = false;
    TAVRIK_RECORD(id, status, title, slug, assetname, rarity, categoryPrimary, categorySecondary, price, dropRate,
                  statAttack, statDefense, statSpeed, statJump, statHp, unlocked)
};

struct GameItemByCategorySecondarySkin {
    std::vector<GameItem> SKIN;
    TAVRIK_RECORD(SKIN)
};

struct GameItemByCategorySecondaryArmor {
    std::vector<GameItem> HEAD, FACE, CHEST, CHEST_OVERWEAR, LEGS, FEET;
    TAVRIK_RECORD(HEAD, FACE, CHEST, CHEST_OVERWEAR, LEGS, FEET)
};

struct GameItemByCategorySecondaryWeapon {
    std::vector<GameItem> FIST, PISTOL, RIFLE, BOW, SHIELD, SWORD_ONE_HAND, SWORD_TWO_HANDS, MAGIC_WAND_ONE_HAND,
        MAGIC_WAND_TWO_HANDS;
    TAVRIK_RECORD(FIST, PISTOL, RIFLE, BOW, SHIELD, SWORD_ONE_HAND, SWORD_TWO_HANDS, MAGIC_WAND_ONE_HAND,
                  MAGIC_WAND_TWO_HANDS)
};

struct GameItemByCategoryPrimary {
    GameItemByCategorySecondarySkin SKIN;
    GameItemByCategorySecondaryArmor ARMOR;
    GameItemByCategorySecondaryWeapon WEAPON;
    TAVRIK_RECORD(SKIN, ARMOR, WEAPON)
};

/// The backend's list of game items, fetched anew at every sign-in. It stays for the whole run.
class CustomItemList : public Component {
public:
    static inline Ref<CustomItemList> Instance;
    /// Empty after a failed fetch.
    static inline GameItemByCategoryPrimary GameItems;
    static inline std::map<std::string, GameItem> GameItemsLookupTable;

    /// Null for a type that is not sold.
    static const std::vector<GameItem>* GetWeaponList(WeaponTypes type);
    static const GameItem* GetWeapon(WeaponTypes type, std::string_view slug);
    /// 0 for one that is not listed.
    static int GetWeaponPrice(const X_Weapon* weapon);
    /// One that is not listed, as after a failed fetch, counts as unlocked.
    static bool IsWeaponUnlocked(const X_Weapon* weapon);
    /// After a purchase: sets the flag in GameItems and GameItemsLookupTable both.
    static void MarkUnlocked(const std::string& slug);

    /// The lookup table exists: the items have been fetched at least once.
    static bool IsLoaded() { return !GameItemsLookupTable.empty(); }
    Task<> EnsureDataIsLoaded(bool forceUpdate = false);
    void RefreshItems() { FetchGameItems(); }
    Task<> FetchGameItems();

private:
    void OnWake() override;
    static void RebuildLookupTable();
    /// Every list of GameItems, weapons first.
    static std::array<std::vector<GameItem>*, 16> AllLists();

    bool isDataLoaded = false;
};

}  // namespace tavrik
