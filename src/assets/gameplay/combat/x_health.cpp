/*
 * Keeps an asset's hitpoints, extra lives, stun and self-healing. A hit enters through TakeDamage,
 * which asks CountsHitBy whether it counts, lowers the hitpoints on the owning client, and then
 * shows and reports it. UpdateMe runs each frame only while the asset is registered;
 * UpdateRegistration decides that and must be called whenever health may have been switched on or
 * off. MaxHitpoints is computed anew on each call, so size, buffs and creator values take effect
 * at once.
 */
#include "assets/gameplay/combat/x_health.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_show_healthpoints.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/parts/x_asset_transform.h"
#include "core/facades/tavrik_game_events.h"
#include "core/facades/tavrik_game_settings.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_network.h"
#include "core/geometry/math_utils.h"
#include "core/timing/tavrik_runtime.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_health.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

TAVRIK_REGISTER(X_Health);

void X_Health::Describe(Fields<X_Health>& fields) {
    fields.Add("hitpoints", &X_Health::hitpoints);
    fields.Add("isHealthEnabled", &X_Health::isHealthEnabled);
    fields.Add("CurrentHitpoints", &X_Health::CurrentHitpoints);
}

void X_Health::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    // The plain template value, since custom hitpoints and size come in later through
    // MaxHitpoints.
    CurrentHitpoints = hitpoints;
}

void X_Health::OnEnable() {
    UpdateRegistration();
}

// Any prop can be given health, so one without it gets neither frames nor a bar.
void X_Health::UpdateRegistration() {
    // OnEnable or a load can come before Init, when registering would be too early.
    if (!IsInit) {
        return;
    }
    if (!IsHealthEnabled()) {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, this);
        return;
    }
    TavrikRuntime::AddUpdateActions(ParentScriptController, this);
    // Looks for a bar that is already there before adding one, so repeated calls do not pile up
    // bars.
    if (!showHealth) {
        showHealth = GetComponent<X_ShowHealthpoints>();
    }
    if (!showHealth) {
        showHealth = Asset->AddComponent<X_ShowHealthpoints>(sceneObject);
    }
}

// A creator's 200 hitpoints replace the template's value; at scale 1.5 with an HP buff of 0.1 they
// become 200 * 1.5 * 1.1 = 330.
float X_Health::MaxHitpoints() const {
    const float base = CustomMaxHitpoints ? static_cast<float>(*CustomMaxHitpoints) : hitpoints;
    if (!Asset) {
        return base;
    }
    const float size = Asset->Transform ? Asset->Transform->ScaleMultiplier() : 1;
    return base * size * (1 + X_Buffs::OfCharacter(*Asset, BuffType::HP));
}

float X_Health::HPFill() const {
    const float most = MaxHitpoints();
    // A maximum of 0 gives an empty bar instead of a division by zero.
    return most > 0 ? CurrentHitpoints / most : 0;
}

void X_Health::TakeDamage(float damage, float, Vector3, X_Asset* damageMaker, bool hitAll, DamageType damageType) {
    if (!CountsHitBy(damageMaker, hitAll)) {
        return;
    }
    // Remembered before the hitpoints fall, because what happens on death, such as an explosion,
    // asks who made the damage.
    CurrentDamageMaker = damageMaker;
    if (damageMaker && damageMaker->Damage) {
        damageMaker->Damage->CurrentDamageTaker = Asset;
    }
    // A defense buff of 0.25 turns 40 damage into 30. The inner limit stops negative damage from
    // healing, the outer one does the same for a defense above 1.
    damage = std::max(0.0f, std::max(0.0f, damage) * (1 - X_Buffs::OfCharacter(*Asset, BuffType::Defense)));
    // In a network game only the owner changes the hitpoints. Other clients still run all the
    // rest, so they see and hear the hit.
    if (!Asset->Networking || Asset->Networking->IsMine) {
        CurrentHitpoints = std::max(CurrentHitpoints - damage, 0.0f);
    }
    ShowHit(damage);
    Asset->OnTakeDamage(damage, damageMaker);
    lastTakenDamageTime = Clock::Now();
    // Any hit that counts, even one of 0 damage, stops the healing and starts its delay again.
    isAutoHealing = false;
    ReportHit(damage, damageMaker, damageType);
}

// The hitAll flag lifts only the first faction check. Missing health, invincibility, friendly
// fire, an active lock and riding still stop the hit.
bool X_Health::CountsHitBy(X_Asset* damageMaker, bool hitAll) const {
    if (!IsHealthEnabled() || IsInvincible) {
        return false;
    }
    // Matters where IsFriendlyFire lets a hit pass, that is, for damage to oneself or when the
    // game allows friendly fire. Within one faction, the dead, the damage maker itself and assets
    // to be defended are still spared.
    const bool isSafeFromOwnSide = IsDead() || Asset == damageMaker || Asset->WinWhenDefended;
    if (!hitAll && isSafeFromOwnSide && FactionManager::IsSameFaction(damageMaker, Asset)) {
        return false;
    }
    const X_DoorHandle* door = Asset->DoorHandle;
    const bool isLocked = door && door->LockableProperties && door->LockableProperties->IsActive();
    return !IsFriendlyFire(Asset, damageMaker) && !isLocked && !Combatant::IsRiding(*Asset);
}

// Damage to oneself is not friendly fire, whatever the game setting.
bool X_Health::IsFriendlyFire(X_Asset* hitAsset, X_Asset* damageMaker) {
    return hitAsset != damageMaker && FactionManager::IsSameFaction(hitAsset, damageMaker) &&
           !TavrikGameSettings::IsFriendlyFireEnabled();
}

void X_Health::ShowHit(float damage) {
    constexpr float AlwaysHeardDamage = 25;
    constexpr float MostParticles = 30;
    if (Asset->Anim) {
        Asset->Anim->PlayTakeDamage();
    }
    // The chance grows with the damage: 10 gives 2 * 10 + 50 = 70 percent, and from 25 on the
    // sound is certain.
    if (Asset->Sound && Util::PercentIsProbable(2 * FloorToInt(std::min(damage, AlwaysHeardDamage)) + 50)) {
        Asset->Sound->Play("TakeDamage");
    }
    if (Asset->Particles) {
        // Half the damage as particles, from 1 to 30: a hit of 10 emits 5, and one of 60 or more
        // emits 30.
        Asset->Particles->Emit("TakeDamage", FloorToInt(Clamp(damage / 2, 1, MostParticles)));
    }
}

// The two cases exclude each other, so a player who hurts himself is reported as taking damage and
// not as dealing it.
void X_Health::ReportHit(float damage, X_Asset* damageMaker, DamageType damageType) {
    if (Asset->IsCurrentPlayerAsset()) {
        if (damageMaker && TavrikHud::HasIngame()) {
            TavrikHud::ShowDamageIndicator(damageMaker->transform->Position());
        }
        TavrikGameEvents::PlayerTookDamage(Asset, damage);
        if (TavrikGameState::IsPlayMode()) {
            TavrikGameStatistics::CountTakenDamage(FloorToInt(damage));
        }
    } else if (Combatant::IsLocalPlayer(damageMaker)) {
        TavrikGameEvents::PlayerDealtDamage(damageMaker, Asset, damage, damageType);
    }
}

void X_Health::GainHealthpoints(float amount) {
    if (IsDead() || !IsHealthEnabled()) {
        return;
    }
    Asset->OnGainHealthpoints(amount);
    const float healed = std::min(CurrentHitpoints + amount, MaxHitpoints());
    if (Asset->IsCurrentPlayerAsset() && TavrikGameState::IsPlayMode()) {
        // Both values are rounded down before subtracting, so that tiny steps of self-healing add
        // up correctly: 10.4 to 10.8 counts 0, then 10.8 to 11.2 counts 1.
        TavrikGameStatistics::CountCollectedHealth(FloorToInt(healed) - FloorToInt(CurrentHitpoints));
    }
    CurrentHitpoints = healed;
    // Self-healing comes here every frame and would flood the listeners with events.
    if (!isAutoHealing) {
        TavrikGameEvents::XAssetReceivedHealth(Asset, std::max(amount, 1.0f));
    }
}

// Adds exactly one life whatever number is passed, up to MaxAdditionalLives.
void X_Health::GainAdditionalLives(float) {
    if (IsDead() || !IsHealthEnabled()) {
        return;
    }
    CurrentAdditionalLives = std::min(CurrentAdditionalLives + 1, MaxAdditionalLives);
    SyncLives();
}

void X_Health::SyncLives() {
    if (X_Sync_Health* sync = Combatant::OwnHealthSync(Asset)) {
        sync->SyncAdditionalLives();
    }
}

void X_Health::StartStun(float duration) {
    if (!IsHealthEnabled()) {
        return;
    }
    // Stuns do not add up; the longer one counts. With 2 seconds left, a new stun of 1 second
    // changes nothing.
    stunDuration = std::max(stunDuration, duration);
    if (Asset->Attack) {
        Asset->Attack->CancelAttack();
    }
    // Resting or not, the stun must wear off.
    UpdateRegistration();
}

// Tells whether the frame updates have nothing left to do: no stun to wear off and no hitpoints to
// heal back.
bool X_Health::IsSettled() const {
    const bool hasHealing = IsAutoHealEnabled && !IsDead() && MaxHitpoints() - CurrentHitpoints > PrecisionCompensation;
    return !IsStunned() && !hasHealing;
}

void X_Health::SetResting(bool resting) {
    // Waking goes through UpdateRegistration, so an asset without health is not registered by
    // mistake.
    resting ? TavrikRuntime::RemoveUpdateActions(ParentScriptController, this) : UpdateRegistration();
}

void X_Health::RefreshHealthbar(bool forceCurrentPlayer) {
    if (showHealth) {
        showHealth->RefreshHealthbar(forceCurrentPlayer);
    }
}

void X_Health::UpdateMe() {
    if (IsHealthEnabled()) {
        stunDuration = std::max(stunDuration - Clock::DeltaTime(), 0.0f);
        UpdateAutoHeal();
    }
}

void X_Health::UpdateAutoHeal() {
    if (!IsAutoHealEnabled || IsDead() || !TavrikGameState::IsRunning()) {
        return;
    }
    const float missing = MaxHitpoints() - CurrentHitpoints;
    // Tiny rounding differences count as full health, otherwise healing might never end.
    if (missing <= PrecisionCompensation) {
        isAutoHealing = false;
        return;
    }
    if (!isAutoHealing && Clock::Now() - lastTakenDamageTime >= AutoHealStartDelay) {
        isAutoHealing = true;
        // The speed is fixed when healing starts, so it stays even instead of slowing down as the
        // gap closes. If 60 are missing and the duration were 10, it would heal 6 per second.
        currentAutoHealPerSecond = missing / AutoHealDuration;
    }
    if (isAutoHealing) {
        GainHealthpoints(currentAutoHealPerSecond * Clock::DeltaTime());
    }
}

// Each test play from the editor starts with full lives and hitpoints.
void X_Health::OnSubstateChange(GuiSubstate substate) {
    if (substate == GuiSubstate::EditorPlay) {
        CurrentAdditionalLives = AdditionalLives();
        CurrentHitpoints = MaxHitpoints();
        isAutoHealing = false;
        UpdateRegistration();
    }
}

void X_Health::OnRestoreSnapshot() {
    CurrentDamageMaker = nullptr;
    isAutoHealing = false;
    CurrentAdditionalLives = AdditionalLives();
}

void X_Health::Recycle() {
    CurrentDamageMaker = nullptr;
    // The next use of this asset must not inherit the creator's values from the last one.
    CustomMaxHitpoints.reset();
    CustomAdditionalLives.reset();
}

void X_Health::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "IsInvincible", IsInvincible);
    X_Asset::SaveCustomizableValue(savegameAsset, "HasInfiniteLives", HasInfiniteLives);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomMaxHitpoints", CustomMaxHitpoints);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomAdditionalLives", CustomAdditionalLives);
    X_Asset::SaveCustomizableValue(savegameAsset, "IsAutoHealEnabled", IsAutoHealEnabled);
    X_Asset::SaveCustomizableValue(savegameAsset, "IsHealthEnabled", CustomIsHealthEnabled);
    // The creator may just have switched health on or off, so frames and bar must follow.
    UpdateRegistration();
}

void X_Health::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    IsInvincible = X_Asset::LoadCustomizableBool(savegameAsset, "IsInvincible", false);
    HasInfiniteLives = X_Asset::LoadCustomizableBool(savegameAsset, "HasInfiniteLives", false);
    CustomMaxHitpoints = X_Asset::LoadCustomizableInt(savegameAsset, "CustomMaxHitpoints");
    CustomAdditionalLives = X_Asset::LoadCustomizableInt(savegameAsset, "CustomAdditionalLives");
    IsAutoHealEnabled = X_Asset::LoadCustomizableBool(savegameAsset, "IsAutoHealEnabled", false);
    // Without a saved switch the template decides whether the asset has health.
    CustomIsHealthEnabled = X_Asset::LoadCustomizableBool(savegameAsset, "IsHealthEnabled", isHealthEnabled);
    UpdateRegistration();
}

void X_Health::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue("CustomMaxHitpoints", CustomMaxHitpoints);
    saveAsset.SaveValue("Lives", CurrentAdditionalLives);
    // Hitpoints are stored only offline, as OnPlayLoad starts with full ones online.
    if (TavrikNetwork::OfflineMode()) {
        saveAsset.SaveValue("HP", CurrentHitpoints);
    }
}

void X_Health::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    const bool isOffline = TavrikNetwork::OfflineMode();
    // Restored first, because the hitpoints below are measured against the maximum it sets.
    if (const auto most = saveAsset.LoadInt("CustomMaxHitpoints")) {
        CustomMaxHitpoints = most;
    }
    if (const auto savedLives = saveAsset.LoadInt("Lives")) {
        CurrentAdditionalLives = *savedLives;
        if (!isOffline) {
            SyncLives();
        }
    }
    if (!isOffline) {
        CurrentHitpoints = MaxHitpoints();
    } else if (const auto saved = saveAsset.LoadFloat("HP")) {
        // The maximum may be lower now than when the game was saved, so the saved value is capped:
        // 120 saved with a maximum of 100 gives 100.
        CurrentHitpoints = std::min(MaxHitpoints(), *saved);
    }
}

}  // namespace tavrik
