/*
 * Turns earned points into character buffs in proportion to how full the progress is.
 * AddProgression and ClearProgression change nothing locally: they send the wanted total through
 * Asset->Networking, and SetProgression stores it, capped, and recalculates. A save load does
 * both, applying the value here and sending it. Without networking, or while IsEnabledProgression
 * is false, sending does nothing.
 */
#include "assets/gameplay/combat/x_progression.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_transform.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_progression.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

struct ProgressionBonus {
    const char* key;
    float X_Progression::* multiplier;
    BuffType type;
};

// The keys are also the names written into scene saves, so renaming one makes
// LoadCustomizableValues miss the old value and fall back to 0.
constexpr ProgressionBonus ProgressionBonuses[] = {
    {"ScaleMultiplier", &X_Progression::ScaleMultiplier, BuffType::Scale},
    {"HealthMultiplier", &X_Progression::HealthMultiplier, BuffType::HP},
    {"DamageMultiplier", &X_Progression::DamageMultiplier, BuffType::Attack},
    {"SpeedMultiplier", &X_Progression::SpeedMultiplier, BuffType::Speed},
    {"JumpMultiplier", &X_Progression::JumpMultiplier, BuffType::Jump},
    {"DefenseMultiplier", &X_Progression::DefenseMultiplier, BuffType::Defense}};

constexpr float GrowSeconds = 0.3f;

}  // namespace

TAVRIK_REGISTER(X_Progression);

void X_Progression::Describe(Fields<X_Progression>& fields) {
    fields.Add("IsEnabledProgression", &X_Progression::IsEnabledProgression);
    fields.Add("MaxProgression", &X_Progression::MaxProgression);
    for (const ProgressionBonus& bonus : ProgressionBonuses) {
        fields.Add(bonus.key, bonus.multiplier);
    }
}

void X_Progression::AddProgression(float points) {
    // With a maximum of 1000, 950 plus 100 sends 1050, which SetProgression cuts to 1000; at 1000
    // nothing more is sent.
    if (CurrentProgression < MaxProgression) {
        Send(CurrentProgression + points);
    }
}

void X_Progression::ClearProgression() {
    if (Combatant::IsOwnedHere(Asset)) {
        Send(0);
    }
}

void X_Progression::OnRestoreSnapshot() {
    // The buffs are cleared with the snapshot, also where the room's word does not arrive.
    CurrentProgression = 0;
    ClearProgression();
}

void X_Progression::Send(float points) {
    if (IsEnabledProgression && Asset->Networking && Asset->Networking->Progression) {
        Asset->Networking->Progression->SetProgression(points);
    }
}

void X_Progression::SetProgression(float points) {
    if (IsEnabledProgression) {
        CurrentProgression = std::min(points, MaxProgression);
        CalculateProgression();
    }
}

void X_Progression::CalculateProgression() {
    X_Buffs* buffs = Asset->CharacterAsset ? Asset->CharacterAsset->Buffs.Get() : nullptr;
    if (!buffs) {
        return;
    }
    X_Health* health = Asset->Health;
    // Read before any buff is registered, as the HP buff changes MaxHitpoints and the difference
    // is needed below.
    const float oldMaxHitpoints = health ? health->MaxHitpoints() : 0;
    // At 250 of 1000 points the share is 0.25, so a multiplier of 2 registers a buff of 0.5. A
    // maximum of 0 gives a share of 0 instead of dividing by zero.
    const float share = MaxProgression > 0 ? CurrentProgression / MaxProgression : 0;
    for (const ProgressionBonus& bonus : ProgressionBonuses) {
        if (this->*bonus.multiplier != 0) {
            buffs->RegisterBuff(InstanceId(), share * (this->*bonus.multiplier), bonus.type);
        }
    }
    // The damage that it has taken stays the same, and the dead stay dead.
    if (health && !health->IsDead()) {
        // If the maximum rises from 100 to 150 with 40 left, this adds 50 and leaves 90, still 60
        // short.
        health->CurrentHitpoints += health->MaxHitpoints() - oldMaxHitpoints;
    }
    if (ScaleMultiplier != 0) {
        // Starts from CreatedScale, not the present scale, so repeated updates do not compound.
        Asset->Transform->ChangeScaleIngame(Asset->Transform->CreatedScale * (1 + buffs->GetBuff(BuffType::Scale)),
                                            GrowSeconds);
    }
}

void X_Progression::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    if (!IsEnabledProgression) {
        return;
    }
    X_Asset::SaveCustomizableValue(savegameAsset, "IsEnabledProgression", 1);
    X_Asset::SaveCustomizableValue(savegameAsset, "MaxProgression", MaxProgression);
    for (const ProgressionBonus& bonus : ProgressionBonuses) {
        X_Asset::SaveCustomizableValue(savegameAsset, bonus.key, this->*bonus.multiplier);
    }
}

void X_Progression::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    if (const auto enabled = X_Asset::LoadCustomizableInt(savegameAsset, "IsEnabledProgression")) {
        IsEnabledProgression = *enabled == 1;
    }
    // Absent numbers fall back to their defaults, whereas an absent enabled flag leaves the field
    // as it was.
    MaxProgression = X_Asset::LoadCustomizableFloat(savegameAsset, "MaxProgression").value_or(DefaultMaxProgression);
    for (const ProgressionBonus& bonus : ProgressionBonuses) {
        this->*bonus.multiplier = X_Asset::LoadCustomizableFloat(savegameAsset, bonus.key).value_or(0);
    }
}

void X_Progression::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (CurrentProgression > 0) {
        saveAsset.SaveValue("Progress", CurrentProgression);
    }
}

void X_Progression::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (const auto progress = saveAsset.LoadFloat("Progress")) {
        // The cap uses the MaxProgression in force at this moment, so the scene's own values have
        // to be loaded first.
        SetProgression(*progress);
        Send(*progress);
    }
}

}  // namespace tavrik
