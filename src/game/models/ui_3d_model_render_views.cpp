/*
 * Makes and keeps the model of each kind of view, and answers how it is to be turned and framed.
 * ShowModel reuses the copy it has or loads a new one through LoadModel, which the kinds override,
 * then calls OnAssetReEnabled. Later, when the manager poses the model, ConfigureModel may still
 * change it, and only then are the distance and the field of view asked for. These later calls
 * rely on a model being there.
 */
#include "game/models/ui_3d_model_render_views.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/x_weapon.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/x_asset_storage.h"
#include "core/helpers/x_asset_util.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/load_out_weapon_values.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/avatars/avatar_switch.h"

namespace tavrik {

namespace {

// Distances are worked out for this angle whatever the camera's own is, so a view with a narrower
// FieldOfView shows its model larger.
constexpr float FieldOfViewForCalculation = 60;
constexpr const char* BoatWaterSplashParticleName = "WaterSplash";

/// How far away something of that half height just fills the view.
float FillingDistance(float halfHeight) {
    // Half the angle faces half the height: tan 30° is about 0.577, so a half height of 1 needs a
    // distance of about 1.73.
    return halfHeight / std::tan(FieldOfViewForCalculation / 2 * DegreesToRadians);
}

void Dress(const X_CharacterAsset* character, const CustomInfos& clothing) {
    if (character && character->Custom) {
        character->Custom->SetupCustomItemHolders(clothing);
    }
}

}  // namespace

bool BaseUi3DModelRenderView::ShowModel(const std::string& slug, Transform& root) {
    // An avatar may have changed its clothes.
    if (!ui3DObject || slug != currentLoadedSlug || XAssetUtil::IsAvatarSlug(slug)) {
        HideModel();
        Destroy(ui3DObject);
        currentLoadedSlug = slug;
        // A failed load leaves the object null, so the next call with the same slug tries again.
        ui3DObject = LoadModel(slug, root);
    }
    if (!ui3DObject) {
        return false;
    }
    ui3DObject->SetActive(true);
    // Runs for a new copy and a reused one alike, once it is active, so a model shown again also
    // starts afresh.
    OnAssetReEnabled();
    return true;
}

void BaseUi3DModelRenderView::HideModel() {
    if (ui3DObject) {
        ui3DObject->SetActive(false);
    }
}

Ref<X_Asset> BaseUi3DModelRenderView::Asset() const {
    return ui3DObject ? ui3DObject->GetComponent<X_Asset>() : nullptr;
}

Ref<SceneObject> BaseUi3DModelRenderView::LoadModel(const std::string& slug, Transform& root) {
    const Ref<X_Item> loaded = TavrikAssetBundles::GetLoadedItemBySlug(slug);
    // A slug without an item of its own may still have a plain scene object, which is shown
    // instead.
    const Ref<SceneObject> item =
        loaded ? Ref(loaded->sceneObject) : TavrikAssetBundles::GetLoadedSceneObjectBySlug(slug);
    if (!item) {
        return nullptr;
    }
    const Ref<SceneObject> copy = Instantiate(item, {.parent = &root, .position = root.Position()});
    if (const Ref<X_Asset> asset = copy->GetComponent<X_Asset>(); asset && asset->Rigid) {
        // Keeps physics from moving the copy out of its pose.
        asset->Rigid->SetIsMovable(false);
        asset->Rigid->SetKinematic(true);
    }
    return copy;
}

void BaseUi3DModelRenderView::ResetAnimation() const {
    if (const Ref<X_Asset> asset = Asset(); asset && asset->Anim) {
        asset->Anim->HardResetAnimation();
    }
}

float BaseUi3DModelRenderView::ViewDistance(Vector3 size) const {
    // Takes the sphere around the box, so the model fits however it is turned, and adds the radius
    // to measure from the sphere's near side. A size of (2, 1, 2) has length 3 and radius 1.5,
    // giving 1.5 + 2.6 = 4.1.
    const float radius = size.Length() / 2;
    return radius + FillingDistance(radius);
}

void VehicleUi3DModelRenderView::OnAssetReEnabled() {
    ResetAnimation();
    for (const Ref<ParticleSystem>& particles : Model()->GetComponentsInChildren<ParticleSystem>()) {
        // Only the splash is stopped, and it is found by its object's name; renaming that object
        // in a boat's template would let it play on the stage.
        if (particles->sceneObject->name == BoatWaterSplashParticleName) {
            particles->Stop();
        }
    }
}

float EnvironmentUi3DModelRenderView::ViewDistance(Vector3 size) const {
    const float breadth = std::max(size.x, size.z);
    // Fills the view with the whole diagonal, not half, so it stands further off than the base
    // view, and more so for tall, narrow things. A size of (2, 1, 2) gives 1.5 + 1 + 5.2 = 7.7.
    // The test on breadth avoids dividing by zero.
    return size.Length() / 2 + (breadth > 0 ? 2 * size.y / breadth : 0) + FillingDistance(size.Length());
}

Ref<SceneObject> CharacterUi3DModelRenderView::LoadModel(const std::string& slug, Transform& root) {
    const Ref<SceneObject> model = BaseUi3DModelRenderView::LoadModel(slug, root);
    // Relies on ViewFor, which picks this view only for a slug whose loaded item is an
    // X_CharacterAsset.
    const Ref<X_CharacterAsset> character = model->GetComponent<X_CharacterAsset>();
    // Clothing passed to Render3DModel is put on after this.
    if (AvatarSwitch::UseAvatar && AvatarSwitch::Avatar) {
        Dress(character, AvatarSwitch::Avatar->customInfos);
    }
    if (character->Faction) {
        character->Faction->SetCustomFaction(X_Assets::CurrentPlayerFaction);
    }
    return model;
}

void CharacterUi3DModelRenderView::SetClothing(const CustomInfos& clothing) const {
    Dress(Asset().As<X_CharacterAsset>(), clothing);
}

// Pose calls this for each render, also on a reused model, so the weapons from last time must come
// off before the loadout goes on. Outside play, or without loadouts, the character keeps what it
// holds.
void CharacterUi3DModelRenderView::ConfigureModel() {
    const Ref<LoadOutManagerPlayer> loadOuts = Scene::LoadOutManagerPlayer();
    const Ref<X_CharacterAsset> character = Asset().As<X_CharacterAsset>();
    if (!GameManager::IsActiveInScene() || !LoadOutManagerPlayer::IsLoadOutEnabled() || !loadOuts ||
        !loadOuts->LoadOutPlayerData || !character || !character->Custom || !character->Custom->WeaponsHolder) {
        return;
    }
    // The loadout stands in for the character's own weapons, as it does when play starts.
    X_CustomItemHolder_Weapons& hands = *character->Custom->WeaponsHolder;
    for (const int hand : {X_CustomItemHolder_Weapons::Right, X_CustomItemHolder_Weapons::Left}) {
        const Ref<X_Weapon> own = hands.GetWeaponInHolder(hand);
        // Fists stay in the holder; other weapons are taken out.
        if (own && own->Type != WeaponTypes::Fist) {
            hands.UnequipWeapon(own.Get(), true);
        }
    }
    const std::vector<int>& ids = loadOuts->LoadOutPlayerData->LoadOutIds;
    const bool together = LoadOutManagerPlayer::CanDualWield(ids);
    const LoadOutCreatorData& creator = Scene::Settings.LoadOutCreatorData;
    for (const int id : ids) {
        // An id the creator no longer lists shows the first weapon, as the inventory will give it.
        const int shown = creator.HasLoadOutId(id) ? id : creator.weapons.at(0).loadOutId;
        // A weapon that cannot be equipped is passed over without ending the loop. With ids {4, 9}
        // and no dual wielding, 9 is shown if 4 does not fit.
        if (!LoadOutManagerPlayer::CanEquipThisLoadOut(*character, shown)) {
            continue;
        }
        const auto weapon =
            TavrikAssetBundles::GetLoadedCustomItemBySlug(LoadOutManagerPlayer::LoadOutIdToSlug(shown, false))
                .As<X_Weapon>();
        if (!weapon) {
            Logging::Log("The weapon was null when trying to equip it in the 3D Character model render view.",
                         LogLevel::Warning);
            continue;
        }
        const WeaponPickupCustomValues values = ConvertToCustomValue(LoadOutManagerPlayer::GetWeaponDataById(shown));
        hands.PickupWeapon(weapon, -1, false, &values, false, true);
        // Reached only once a weapon has been handed over, so without dual wielding the first
        // usable one is the only one.
        if (!together) {
            break;
        }
    }
    // Restarts the animation now that the hands hold other weapons.
    ResetAnimation();
}

float CharacterUi3DModelRenderView::FieldOfView() const {
    // Either sign is enough: an avatar's slug, or the mark on the character itself.
    const bool isAvatar = XAssetUtil::IsAvatarSlug(currentLoadedSlug) || Asset().As<X_CharacterAsset>()->Avatar;
    return isAvatar ? characterConfig.avatarFieldOfView : characterConfig.characterFieldOfView;
}

Ref<SceneObject> WeaponUi3DModelRenderView::LoadModel(const std::string& slug, Transform& root) {
    // Looks in the custom item storage, not the bundles as the base does. Null makes ShowModel
    // report failure.
    const Ref<X_CustomItem> item = XAssetStorage::GetCustomItemBySlug(slug);
    return item ? Instantiate(item, &root)->sceneObject : nullptr;
}

WeaponTypes WeaponUi3DModelRenderView::Type() const {
    const Ref<X_Weapon> weapon = Model()->GetComponent<X_Weapon>();
    // A custom item that is no X_Weapon is turned and framed as a fist.
    return weapon ? weapon->Type : WeaponTypes::Fist;
}

Vector3 WeaponUi3DModelRenderView::ModelRotation() const {
    return weaponConfig.GetWeaponTypeRotationOffset(Type(), currentLoadedSlug);
}

float WeaponUi3DModelRenderView::FieldOfView() const {
    return WeaponType::IsMeleeWeapon(Type()) ? weaponConfig.weaponFieldOfView : weaponConfig.defaultFieldOfView;
}

}  // namespace tavrik
