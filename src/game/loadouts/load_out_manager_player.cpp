#include "game/loadouts/load_out_manager_player.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "core/config/game_configs.h"
#include "core/facades/tavrik_game_settings.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"

namespace tavrik {

TAVRIK_REGISTER(LoadOutManagerPlayer);

void LoadOutManagerPlayer::OnWake() {
    LoadOutConfig = &GameConfigService::GetLoadOutConfig();
}

bool LoadOutManagerPlayer::IsLoadOutEnabled() {
    return TavrikGameSettings::IsLoadOutEnabled();
}

void LoadOutManagerPlayer::LoadSaveData(const PlaySavegame* progress) {
    if (!IsLoadOutEnabled()) {
        return;
    }
    if (!progress || progress->LoadOutPlayerData.IsEmpty()) {
        LoadOutPlayerData.emplace(LoadOutConfig->LoadOutSlotAllowed, Scene::Settings.LoadOutCreatorData.LoadOutIds());
    } else {
        LoadOutPlayerData = progress->LoadOutPlayerData;
    }
}

std::string LoadOutManagerPlayer::LoadOutIdToSlug(int loadOutId, bool pickup) {
    return GetWeaponDataById(loadOutId).slug + (pickup ? "_pickup" : "");
}

const LoadOutWeaponData& LoadOutManagerPlayer::GetWeaponDataById(int loadOutId) {
    return Scene::Settings.LoadOutCreatorData.GetWeaponDataByLoadOutId(loadOutId);
}

bool LoadOutManagerPlayer::CanEquipThisLoadOut(const X_CharacterAsset& character, int loadOutId) {
    return character.CanEquipThisWeapon(GetWeaponDataById(loadOutId).slug);
}

}  // namespace tavrik
