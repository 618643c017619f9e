#pragma once

#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

class LoadOutConfig;
class X_CharacterAsset;
class X_FactionAsset;
enum class HandEquipTypes;
struct LoadOutWeaponData;

/// The player's side of loadouts: which weapon each slot holds, and the equipping of characters with loadout weapons.
/// It is TavrikObjectRegistry::GetLoadOutManagerPlayer().
class LoadOutManagerPlayer : public Component {
public:
    int CurrentSlotIndex = 0;  ///< The slot being chosen: 0 primary, 1 secondary.
    std::optional<tavrik::LoadOutPlayerData> LoadOutPlayerData;
    Event<> OnPlayerCharacterChanged;
    const tavrik::LoadOutConfig* LoadOutConfig = nullptr;

    static bool IsLoadOutEnabled();
    /// Without loadouts, nothing. Takes the play save's choice, or without one a new choice from the front of the
    /// creator's list.
    void LoadSaveData(const PlaySavegame* progress);
    void SelectSlotIndex(int index) { CurrentSlotIndex = index; }

    /// These throw std::out_of_range for an id that the creator's loadout does not hold.
    static std::string LoadOutIdToSlug(int loadOutId, bool pickup);
    static const LoadOutWeaponData& GetWeaponDataById(int loadOutId);

    static bool CanEquipThisLoadOut(const X_CharacterAsset& character, int loadOutId);
    /// Of the weapon's template; none while its bundle is not loaded.
    static std::vector<HandEquipTypes> GetLoadOutPossibleHands(int loadOutId);
    /// Whether the first two can be held together, one in each hand.
    static bool CanDualWield(const std::vector<int>& loadOutIds);

    /// Takes the character's weapon out of its hands, and gives it the player's loadout or a random one, as offline
    /// play, the master client and ownership decide.
    void SetUpInventoryForLoadOut(X_FactionAsset* character);
    void SetUpLoadOutForCurrentCharacter(X_FactionAsset* character);
    void SetUpLoadOutForAI(X_FactionAsset* character);

private:
    void OnWake() override;
};

}  // namespace tavrik
