#include "game/loadouts/load_out_manager_creator.h"

#include <limits>
#include <stdexcept>

#include "assets/weapons/x_weapon.h"
#include "core/config/game_configs.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"

namespace tavrik {

TAVRIK_REGISTER(LoadOutManagerCreator);

void LoadOutManagerCreator::OnWake() {
    LoadOutConfig = &GameConfigService::GetLoadOutConfig();
}

void LoadOutManagerCreator::LoadLoadOutData() {
    CachedLoadOutCreatorData = Scene::Settings.LoadOutCreatorData;
}

void LoadOutManagerCreator::ApplyLoadOut() {
    Scene::Settings.LoadOutCreatorData = CachedLoadOutCreatorData;
    if (const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer()) {
        player->LoadSaveData(nullptr);
    }
}

void LoadOutManagerCreator::RemoveAllLoadOuts() {
    LoadLoadOutData();
    CachedLoadOutCreatorData.RemoveAllLoadOuts();
    ApplyLoadOut();
}

bool LoadOutManagerCreator::IsLoadOutEnabled() {
    return !Scene::Settings.LoadOutCreatorData.weapons.empty();
}

void LoadOutManagerCreator::AddNewWeapon() {
    if (!IsLoadOutEditorBundlesLoaded) {
        return;
    }
    const LoadOutWeaponData weapon(GetAvailableLoadOutWeaponId(), LoadOutConfig->DefaultCreatorWeaponSlug);
    CachedLoadOutCreatorData.AddWeapon(weapon);
    onWeaponAdded(weapon);
}

int LoadOutManagerCreator::GetAvailableLoadOutWeaponId() const {
    for (int id = 0; id < std::numeric_limits<int>::max(); ++id) {
        if (!CachedLoadOutCreatorData.HasLoadOutId(id)) {
            return id;
        }
    }
    throw std::overflow_error("Weapon LoadOutId overflow");
}

void LoadOutManagerCreator::RemoveWeapon(const LoadOutWeaponData& weapon) {
    const LoadOutWeaponData removed = weapon;
    CachedLoadOutCreatorData.RemoveWeapon(removed);
    onWeaponRemoved(removed);
}

}  // namespace tavrik
