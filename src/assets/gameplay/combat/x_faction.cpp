/*
 * Keeps the side an asset is on and shows it in the world. A template gives the first side and
 * CustomFraction can replace it; Faction combines the two. Changes go through SetCustomFaction,
 * which recolours the circle, updates the player's side and informs the defend rule, while the
 * subclasses add a tinted material or a skin. The circle itself lives only in editor mode and is
 * made and destroyed by UpdateSelectionCircle.
 */
#include "assets/gameplay/combat/x_faction.h"

#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_assets.h"
#include "assets/parts/faction_circle.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_skins.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/x_asset_storage.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// The key for scene saves and play saves alike. Its spelling is part of the stored data, so
// another one would no longer find saved sides.
constexpr const char* CustomFactionKey = "CustomFraction";

std::optional<int> NumberOfFaction(std::optional<Faction> faction) {
    return faction ? std::optional(static_cast<int>(*faction)) : std::nullopt;
}

/// Nothing for a number that names no faction.
std::optional<Faction> FactionOfNumber(std::optional<int> number) {
    // Relies on DamageAll having the highest number. A faction numbered above it would be refused
    // here when loaded.
    const bool isKnown = number && *number >= 0 && *number <= static_cast<int>(Faction::DamageAll);
    return isKnown ? std::optional(static_cast<Faction>(*number)) : std::nullopt;
}

}  // namespace

TAVRIK_REGISTER(X_Faction);
TAVRIK_REGISTER(X_FactionAndColor);
TAVRIK_REGISTER(X_FactionAndSkins);

void X_Faction::Describe(Fields<X_Faction>& fields) {
    fields.Add("faction", &X_Faction::faction);
}

// For a template that damages all, the custom side matters only on a win element; elsewhere the
// answer stays DamageAll. Reading it also fills an empty CustomFraction with Good, so the call can
// change what is saved later.
Faction X_Faction::Faction() {
    if (faction != tavrik::Faction::DamageAll) {
        return CustomFraction.value_or(faction);
    }
    if (!CustomFraction) {
        CustomFraction = tavrik::Faction::Good;
    }
    return Asset && Asset->IsWinElement() ? *CustomFraction : faction;
}

void X_Faction::SetCustomFaction(std::optional<tavrik::Faction> customFaction) {
    // Set first, because the circle, the defend rule and the overrides react to the new side.
    CustomFraction = customFaction;
    if (factionCircle) {
        factionCircle->SetColor();
    }
    // Clearing the side leaves the player's last known faction as it was.
    if (customFaction && Asset->IsCurrentPlayerAsset()) {
        X_Assets::CurrentPlayerFaction = *customFaction;
    }
    if (Asset->WinWhenDefended) {
        Asset->WinWhenDefended->OnFactionChanged();
    }
}

// Safe to repeat: it creates the circle once, then only updates it, and removes it when the editor
// is left or the asset has no FactionAsset.
void X_Faction::UpdateSelectionCircle() {
    if (!TavrikGameState::IsEditorMode() || !Asset->FactionAsset) {
        if (factionCircle) {
            // The field is emptied before the child is destroyed, so it never refers to a circle
            // that is gone.
            Asset->DestroyChild(std::exchange(factionCircle, nullptr)->sceneObject);
        }
        return;
    }
    if (!factionCircle) {
        factionCircle =
            Asset->InstantiateChild(XAssetStorage::FactionCircleTemplate(), transform)->GetComponent<FactionCircle>();
        factionCircle->Initialize(Asset->FactionAsset);
    }
    factionCircle->UpdateState();
}

void X_Faction::SetFactionCircle(bool show) {
    if (factionCircle) {
        show ? factionCircle->Show() : factionCircle->Hide();
    }
}

void X_Faction::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, CustomFactionKey, NumberOfFaction(CustomFraction));
}

// Goes through SetCustomFaction so that tint and skin follow the loaded side. A missing or unknown
// number clears the custom side.
void X_Faction::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    SetCustomFaction(FactionOfNumber(X_Asset::LoadCustomizableInt(savegameAsset, CustomFactionKey)));
}

void X_Faction::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue(CustomFactionKey, NumberOfFaction(CustomFraction));
}

void X_Faction::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // Unlike the scene load, a missing or unknown number leaves the current side untouched.
    if (const auto saved = FactionOfNumber(saveAsset.LoadInt(CustomFactionKey))) {
        CustomFraction = saved;
    }
}

void X_FactionAndColor::Describe(Fields<X_FactionAndColor>& fields) {
    fields.Base<X_Faction>();
    fields.Add("teamColorMaterialIndex", &X_FactionAndColor::teamColorMaterialIndex);
}

void X_FactionAndColor::SetCustomFaction(std::optional<tavrik::Faction> customFaction) {
    X_Faction::SetCustomFaction(customFaction);
    // Without a custom side the material keeps the colour it has.
    if (!customFaction) {
        return;
    }
    Renderer* model = Asset->Anim ? Asset->Anim->mainRenderer.Get() : nullptr;
    if (!model || teamColorMaterialIndex < 0 || !model->GetMaterial(teamColorMaterialIndex)) {
        Logging::LogError(Format("[FactionAndColor] Could not set color material with index {0} for {1}",
                                 teamColorMaterialIndex, Asset->slug));
        return;
    }
    // Asks Faction() and not the argument, so an asset that damages all gets that colour unless it
    // is a win element.
    model->OwnMaterial(teamColorMaterialIndex)->SetMainColor(XAssetStorage::Factions().GetFactionColor(Faction()));
}

void X_FactionAndSkins::SetCustomFaction(std::optional<tavrik::Faction> customFaction) {
    X_Faction::SetCustomFaction(customFaction);
    if (customFaction && Asset->Skins) {
        // Skins count from 0 while this numbering is one ahead: faction number 1 wears skin 0,
        // number 3 wears skin 2.
        Asset->Skins->ApplySkin(static_cast<int>(*customFaction) - 1);
    }
}

}  // namespace tavrik
