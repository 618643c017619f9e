/*
 * Hides an asset from players in two ways: by swapping its materials for a see-through one outside
 * play mode, and by switching its renderers off. SetInvisibleInPlay stores the creator's choice,
 * passes it on to the weapons and picks the way that suits the mode. Later substate changes go
 * through ForceVisibility. The choice overrides the template's isInvisibleInPlay once it is set.
 */
#include "assets/parts/x_invisible_in_play.h"

#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/weapons/x_weapon.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_InvisibleInPlay);

void X_InvisibleInPlay::Describe(Fields<X_InvisibleInPlay>& fields) {
    fields.Add("InvisibleMaterial", &X_InvisibleInPlay::InvisibleMaterial);
    fields.Add("isInvisibleInPlay", &X_InvisibleInPlay::isInvisibleInPlay);
    fields.Add("isInvisibleLocked", &X_InvisibleInPlay::isInvisibleLocked);
}

void X_InvisibleInPlay::SetInvisibleInPlay(bool isInvisible) {
    // Stored first, because UpdateWeaponInvisibility reads it back through IsInvisibleInPlay.
    CustomIsInvisibleInPlay = isInvisible;
    if (Asset->Attack) {
        UpdateWeaponInvisibility(Asset->Attack->CurrentWeapon, Asset->Attack->CurrentWeaponLeft);
    }
    if (!TavrikGameState::IsPlayMode()) {
        SetMaterials(isInvisible);
    } else if (isInvisible) {
        ForceVisibility(false);
    }
}

void X_InvisibleInPlay::ForceVisibility(bool isVisible) {
    isHidden = !isVisible;
    Asset->Anim->RefreshAssetRenderers();
    for (const AssetRenderer& part : Asset->Anim->assetRenderers) {
        part.renderer->SetEnabled(isVisible);
    }
}

void X_InvisibleInPlay::ToggleVisible(bool isVisible) {
    if (IsInvisibleInPlay()) {
        ForceVisibility(isVisible);
    }
}

void X_InvisibleInPlay::SetMaterials(bool isInvisible) {
    // The renderers get their own materials back before anything else. Without this, a second call
    // with true would record the see-through material as their own and lose the real ones.
    for (auto& [renderer, materials] : std::exchange(rendererMaterials, {})) {
        if (renderer) {
            renderer->materials = std::move(materials);
        }
    }
    if (!isInvisible || !InvisibleMaterial) {
        return;
    }
    Asset->Anim->RefreshAssetRenderers();
    for (const auto& [renderer, isParticle] : Asset->Anim->assetRenderers) {
        if (!isParticle) {
            // One see-through material replaces the whole list: a renderer with three materials is
            // left with one, and the three wait in rendererMaterials. Particle renderers keep
            // theirs.
            rendererMaterials.push_back({renderer, std::exchange(renderer->materials, {InvisibleMaterial})});
        }
    }
}

void X_InvisibleInPlay::UpdateWeaponInvisibility(X_Weapon* weaponRight, X_Weapon* weaponLeft) const {
    for (X_Weapon* weapon : {weaponRight, weaponLeft}) {
        if (weapon) {
            weapon->SetVisible(!IsInvisibleInPlay());
        }
    }
}

void X_InvisibleInPlay::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    UpdateWeaponInvisibility(weaponRight, weaponLeft);
}

void X_InvisibleInPlay::OnSubstateChange(GuiSubstate) {
    if (IsInvisibleInPlay()) {
        // An asset that is no longer invisible in play but was hidden earlier is brought back only
        // once the editor is active.
        ForceVisibility(TavrikGameWorld::ShouldDisplayInvisibleAssets());
    } else if (isHidden && TavrikGameState::SubState() == GuiSubstate::EditorActive) {
        ForceVisibility(true);
    }
}

void X_InvisibleInPlay::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomIsInvisibleInPlay", CustomIsInvisibleInPlay);
}

void X_InvisibleInPlay::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // Without a saved value the template's flag is used, and from then on it counts as the custom
    // choice.
    SetInvisibleInPlay(X_Asset::LoadCustomizableBool(savegameAsset, "CustomIsInvisibleInPlay", isInvisibleInPlay));
}

}  // namespace tavrik
