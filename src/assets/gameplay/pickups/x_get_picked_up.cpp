/*
 * Lets a character or vehicle take an asset that lies in the scene, and either applies its points,
 * health, lives, ammo and effects or puts the item in an inventory. LateUpdateMe looks for a
 * picker at intervals; an accepted one goes through PickUp, a short flight in PickupRoutine, and
 * FinishPickUp, which chooses between inventory and immediate use. IsPicked and waitToPickUp hold
 * off a second pickup and are set afresh by OnSubstateChange. A used item is marked by
 * isPickableUsed, which goes into the play save and is cleared again by a later OnRestoreSnapshot.
 */
#include "assets/gameplay/pickups/x_get_picked_up.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/items/x_pickup_effect.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_action_notes.h"
#include "core/facades/tavrik_game_events.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_pickup.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr float PickupCheckInterval = 0.1f;
constexpr float WaitForPickupDelay = 1;
constexpr float PickupFlightSeconds = 0.3f;

X_Weapon_Ammunition* MagazineOf(const X_Asset& picker) {
    const X_Weapon* weapon = picker.Attack ? picker.Attack->CurrentWeapon.Get() : nullptr;
    return weapon ? weapon->Ammo.Get() : nullptr;
}

void SaveFlagIfSet(PlaySavegameAsset& saveAsset, std::string_view name, bool isSet) {
    // A state that is not set leaves no key behind, and OnPlayLoad copes with the missing key.
    if (isSet) {
        saveAsset.SaveValue(name, true);
    } else {
        saveAsset.RemoveValue(name);
    }
}

}  // namespace

TAVRIK_REGISTER(X_GetPickedUp);

void X_GetPickedUp::Describe(Fields<X_GetPickedUp>& fields) {
    fields.Add("poinz", &X_GetPickedUp::poinz);
    fields.Add("health", &X_GetPickedUp::health);
    fields.Add("lives", &X_GetPickedUp::lives);
    fields.Add("ammoMagazines", &X_GetPickedUp::ammoMagazines);
    fields.Add("isWobbling", &X_GetPickedUp::isWobbling);
    fields.Add("IsWinningAsset", &X_GetPickedUp::IsWinningAsset);
    fields.Add("IsUsable", &X_GetPickedUp::IsUsable);
    fields.Add("pickupDistance", &X_GetPickedUp::pickupDistance);
}

void X_GetPickedUp::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    if (Asset->Anim && Asset->Anim->originalTemplate) {
        model = Asset->Anim->originalTemplate->transform;
        modelStartScale = model->LocalScale();
    }
    randomValue01 = Random::Value();
    // Spreads the checks of many pickups over the frames.
    timeSinceCheck = randomValue01 * PickupCheckInterval;
    effects = GetComponentsInChildren<X_PickupEffect>();
    // In the editor a pickup starts as an inventory item unless it is a winning asset.
    // LoadCustomizableValues overwrites this.
    if (TavrikGameState::IsAvailable() && TavrikGameState::SubState() == GuiSubstate::EditorActive && !IsWinningAsset) {
        IsInventoryAsset = true;
    }
}

X_GetPickedUp::PickupType X_GetPickedUp::GetPickupType() const {
    // The first kind that fits wins, and IsUseable asks only its rule, while GetPickedUp hands out
    // everything: with health 5 and lives 1 the type is Health, yet both are given.
    if (health > 0) {
        return PickupType::Health;
    }
    if (ammoMagazines > 0) {
        return PickupType::Ammo;
    }
    if (lives > 0) {
        return PickupType::Lives;
    }
    if (!effects.empty()) {
        return PickupType::Effect;
    }
    // Only amounts of exactly 0 make a Score pickup. A negative one gives None, which IsUseable
    // logs as an error.
    return health == 0 && lives == 0 && ammoMagazines == 0 ? PickupType::Score : PickupType::None;
}

bool X_GetPickedUp::IsEffectsPickable(X_FactionAsset* picker) const {
    return std::ranges::all_of(effects, [picker](X_PickupEffect* effect) { return effect->IsPickable(picker); });
}

bool X_GetPickedUp::IsUseable(X_FactionAsset* picker, std::optional<PickupUnusableReason>& reason) {
    const auto usableIf = [&reason](bool isUsable, PickupUnusableReason otherwise) {
        reason = isUsable ? std::nullopt : std::optional(otherwise);
        return isUsable;
    };
    // The caller gets a reason only with a refusal, so one from an earlier call must go first.
    reason.reset();
    if (!IsUsable) {
        return usableIf(false, PickupUnusableReason::IsSetUnusable);
    }
    const X_Health* body = picker->Health;
    switch (GetPickupType()) {
        case PickupType::Health:
            return usableIf(body && body->CurrentHitpoints < body->MaxHitpoints(), PickupUnusableReason::HealthFull);
        case PickupType::Ammo:
            return usableIf(MagazineOf(*picker) != nullptr, PickupUnusableReason::AmmoFull);
        case PickupType::Lives:
            return usableIf(body && body->CurrentAdditionalLives < X_Health::MaxAdditionalLives,
                            PickupUnusableReason::LifeFull);
        case PickupType::Effect:
            return usableIf(IsEffectsPickable(picker), PickupUnusableReason::CannotUseEffect);
        case PickupType::Score:
            return true;
        case PickupType::None:
            break;
    }
    Logging::LogError("There was no pickup type found when checking if useable");
    return false;
}

bool X_GetPickedUp::IsPickable(X_FactionAsset* picker) {
    if (waitToPickUp || !(picker->CharacterAsset.IsAlive() || picker->VehicleAsset.IsAlive()) || Asset->IsDead()) {
        return false;
    }
    // An inventory item skips the usability rules, as it is taken for later. It goes only to
    // living characters held by a player, and not while an exchange is active.
    if (IsInventoryAsset) {
        return picker->CharacterAsset.IsAlive() && Combatant::IsHeldByAPlayer(picker) &&
               !NewPickupExchangeProperties->IsActive();
    }
    std::optional<PickupUnusableReason> reason;
    return IsUseable(picker, reason);
}

void X_GetPickedUp::LateUpdateMe() {
    timeSinceCheck += Clock::DeltaTime();
    if (timeSinceCheck >= PickupCheckInterval) {
        timeSinceCheck = 0;
        CheckPicking();
    }
    if (isWobbling && model) {
        Wobble();
    }
}

void X_GetPickedUp::Wobble() {
    // The random part shifts each pickup in time and the three speeds differ, so neither pickups
    // nor axes swell in step. A scale of 1 runs between 0.8 and 1.2.
    const double phase = (Clock::Now() + randomValue01) * 10;
    const auto wave = [phase](double speed) { return static_cast<float>(std::sin(phase * speed)); };
    model->SetLocalScale(modelStartScale + Vector3{wave(1), wave(1.3), wave(1.6)} * 0.2f);
}

void X_GetPickedUp::CheckPicking() {
    if (!GameManager::IsRunning() || IsPicked || waitToPickUp || !Asset->Networking || !Asset->Networking->IsInit) {
        return;
    }
    const auto reach = Physics::Volume::Sphere(Asset->transform->Position(), pickupDistance);
    for (const Collider* collider : Physics::Overlap(reach, TavrikLayers::FactionAssetLayerMask())) {
        X_FactionAsset* picker = collider->GetComponent<X_FactionAsset>();
        if (picker && Accepts(*picker)) {
            PickUp(picker);
            // The colliders stay off until ResetBody, so nothing touches the asset during its
            // flight.
            SetCollidersEnabled(false);
            return;
        }
    }
}

// With one side played, its enemies leave the pickups alone.
bool X_GetPickedUp::Accepts(X_FactionAsset& picker) {
    return picker.Networking && picker.Networking->IsInit && (!picker.Health || picker.Health->IsAbleToAct()) &&
           IsPickable(&picker) &&
           (Combatant::FactionOf(&picker) == X_Assets::CurrentPlayerFaction ||
            GameManager::Factions().CountPlayedFactions() > 1);
}

void X_GetPickedUp::SetCollidersEnabled(bool enabled) {
    for (Collider* collider : Asset->GetComponentsInChildren<Collider>(Include::Inactive)) {
        collider->SetEnabled(enabled);
    }
}

void X_GetPickedUp::PickUp(X_FactionAsset* picker) {
    if (IsPicked || !Asset->Networking) {
        return;
    }
    IsPicked = true;
    PickerId = picker->id;
    // Only the machine that owns the picker reports the pickup, while the flight below runs
    // wherever this is called. The flight is kept in a field so that OnRestoreSnapshot can stop it
    // halfway.
    if (Combatant::IsOwnedHere(picker) && Asset->Networking->Pickup) {
        Asset->Networking->Pickup->PickedUp(picker);
    }
    flight = PickupRoutine(picker);
}

Task<> X_GetPickedUp::PickupRoutine(Ref<X_FactionAsset> picker) {
    Transform& body = *Asset->transform;
    // Stretches the asset along its own z axis, which LookAt points at the picker.
    body.SetLocalScale(body.LocalScale() * Vector3{0.7f, 0.7f, 3});
    // The picker may be destroyed during the flight, which ends the loop early. Otherwise time
    // ends it, not arrival: at 60 frames a second each frame covers about a sixth of the way left.
    for (float elapsed = 0; elapsed < PickupFlightSeconds && picker; elapsed += Clock::DeltaTime()) {
        const Vector3 goal = Combatant::BodyCenter(*picker);
        body.LookAt(goal);
        body.SetPosition(Lerp(body.Position(), goal, Clock::DeltaTime() * 10));
        body.SetLocalScale(Lerp(body.LocalScale(), Vector3::Zero, Clock::DeltaTime() * 20));
        co_await NextFrame();
    }
    if (picker) {
        FinishPickUp(picker);
    } else {
        Leave();
    }
}

// Between its flight and its removal a frame passes, in which a newcomer is told of it as gone already.
void X_GetPickedUp::Leave() {
    isGone = true;
    Asset->Kill();
}

void X_GetPickedUp::FinishPickUp(X_FactionAsset* picker) {
    Asset->OnPickedUp();
    const X_Asset& rider = Combatant::RiderOrSelf(*picker);
    // The rider's inventory comes first, and the picker's own is the fallback.
    X_Inventory* inventory = rider.Inventory ? rider.Inventory : picker->Inventory;
    if (picker->Particles) {
        picker->Particles->Play("PickUp");
    }
    // Leave is not called in this branch, as the item is still to be used from the inventory.
    // Without an inventory even an inventory item is used on the spot.
    if (IsInventoryAsset && inventory) {
        if (Asset->Sound) {
            Asset->Sound->Play("getpickedup");
        }
        inventory->AddItem(Item, Item->id, Item->slug, IsUsable, std::nullopt, false);
    } else {
        GetPickedUp(picker);
        Leave();
    }
    Destroy(PremiumAssetHighlight);
}

void X_GetPickedUp::GetPickedUp(X_Asset* picker, std::optional<int>) {
    GivePoints(*picker);
    if (health > 0 && picker->Health) {
        picker->Health->GainHealthpoints(static_cast<float>(health));
    }
    if (lives > 0 && picker->Health) {
        picker->Health->GainAdditionalLives(static_cast<float>(lives));
    }
    if (X_Weapon_Ammunition* magazine = MagazineOf(*picker); magazine && ammoMagazines > 0) {
        magazine->ReloadAmmo(ammoMagazines);
    }
    for (X_PickupEffect* effect : effects) {
        effect->DoEffect(picker);
    }
    // From here on OnPlaySave stores the item as used and OnRestoreSnapshot keeps it inactive.
    isPickableUsed = true;
    if (Asset->Sound) {
        // An item that is used from the inventory lies far away, in the pool.
        Asset->Sound->Play("getpickedup", Combatant::BodyCenter(*picker));
    }
}

void X_GetPickedUp::GivePoints(X_Asset& picker) {
    X_Asset& scorer = Combatant::RiderOrSelf(picker);
    // Points are counted only where the scorer is owned, so several machines running the same
    // pickup do not each add them.
    if (Points() <= 0 || !Combatant::IsOwnedHere(&scorer)) {
        return;
    }
    if (scorer.FactionAsset && scorer.FactionAsset->Progression) {
        scorer.FactionAsset->Progression->AddProgression(static_cast<float>(Points()));
    }
    if (Combatant::IsHeldByAPlayer(&picker)) {
        GameMechanics::AddPlayerScore(Points());
        TavrikGameEvents::AssetGainedPoints(Asset, static_cast<float>(Points()));
    }
}

Task<> X_GetPickedUp::ExchangePickUp(Ref<X_FactionAsset> picker) {
    Asset->IsSaved = false;
    IsInventoryAsset = true;
    IsPicked = true;
    PickerId = picker->id;
    // There is no flight here: the asset is hidden by a scale of zero and, once its networking
    // exists, goes straight to FinishPickUp as an inventory item. IsPicked keeps CheckPicking away
    // while this waits.
    transform->SetLocalScale(Vector3::Zero);
    co_await Until([this] { return Asset->Networking.IsAlive(); });
    if (picker) {
        FinishPickUp(picker);
    }
}

Task<> X_GetPickedUp::DelayBeforePickup(float delay) {
    // IsPicked serves as a lock for the delay, as CheckPicking does nothing while it is set.
    IsPicked = true;
    co_await Seconds(delay);
    IsPicked = false;
    PickerId = NoPicker;
    waitToPickUp = false;
}

FrameWait X_GetPickedUp::SceneIsReady() {
    return Until([] { return !SceneController::IsLoading(); });
}

Task<> X_GetPickedUp::InitActionNote() {
    co_await SceneIsReady();
    if (TavrikHud::HasInteractives()) {
        // The old note goes first, since this runs again at each change of state in a running
        // game.
        TavrikActionNotes::RemovePickupExchangeNote(actionNote);
        actionNote = Asset->GetTradableProperties() ? TavrikActionNotes::AddPickupExchangeNote(Asset) : nullptr;
    }
}

void X_GetPickedUp::Loosen() {
    X_Asset_Rigidbody* body = Asset->Rigid;
    if (!body) {
        return;
    }
    // A trigger would fall through the ground once the body is no longer kinematic, so it is made
    // solid first, and wasTrigger lets ResetBody undo that.
    if (Asset->Collider && Asset->Collider->IsTrigger()) {
        wasTrigger = true;
        Asset->Collider->SetTrigger(false);
    }
    body->SetKinematic(false);
    body->SetDetectionModeUntilCollision(Detection::Continuous);
}

void X_GetPickedUp::ResetBody() {
    if (std::exchange(wasTrigger, false)) {
        Asset->Collider->SetTrigger(true);
    }
    SetCollidersEnabled(true);
}

Task<> X_GetPickedUp::BecomeReady() {
    co_await Seconds(WaitForPickupDelay);
    waitToPickUp = false;
}

void X_GetPickedUp::OnSubstateChange(GuiSubstate) {
    IsPicked = false;
    PickerId = NoPicker;
    waitToPickUp = true;
    // A wait left over from the last state would clear waitToPickUp too early.
    readyWait.Stop();
    if (model) {
        model->SetLocalScale(modelStartScale);
    }
    // Outside a running game waitToPickUp stays set, so IsPickable refuses everyone.
    if (GameManager::IsRunning()) {
        readyWait = BecomeReady();
        InitActionNote();
        if (Asset->Rigid && Asset->Rigid->IsMovable()) {
            Loosen();
        }
    }
}

void X_GetPickedUp::OnRestoreSnapshot() {
    // A flight still under way would otherwise finish after the restore and use up the item.
    flight.Stop();
    isGone = false;
    // A used item stays used for restores that come soon after an earlier one and becomes fresh
    // again later. With dirtyFrom at Infinity, a restore at 10 seconds sets it to 10.5; one at
    // 10.2 still finds the item used, and one at 12 clears it.
    if (isPickableUsed && Clock::Now() >= dirtyFrom) {
        dirtyFrom = Infinity;
        ClearUsedItemStatus();
    }
    if (std::exchange(IsPicked, false)) {
        ResetBody();
    }
    Asset->IsNeverActive = isPickableUsed;
    if (isPickableUsed) {
        Asset->sceneObject->SetActive(false);
    }
    StartDelayCheck();
}

void X_GetPickedUp::StartDelayCheck() {
    // Taking the smaller value keeps the first deadline, so restores in quick succession do not
    // push it ahead.
    dirtyFrom = std::min(dirtyFrom, Clock::Now() + 0.5);
}

void X_GetPickedUp::ClearUsedItemStatus() {
    isPickableUsed = false;
    if (const auto& save = PlaySavegameController::CurrentPlaySavegame) {
        for (PlaySavegameAsset& entry : save->SavegameAssets) {
            if (entry.Slug == Asset->slug) {
                // Left in the save, the mark would make OnPlayLoad remove the item again. Entries
                // are matched by slug, so each one with this slug loses it.
                entry.RemoveValue("IsItemUsed");
            }
        }
    }
}

void X_GetPickedUp::Recycle() {
    isGone = false;
    PickerId = NoPicker;
    waitToPickUp = true;
    readyWait.Stop();
    CustomPoinz.reset();
    // PickupRoutine shrinks the asset almost to nothing, so its scale has to be put back before
    // the next use.
    Asset->transform->SetLocalScale(Asset->Transform->CreatedScale);
    ResetBody();
}

void X_GetPickedUp::OnRemove() {
    Destroy(PremiumAssetHighlight);
}

void X_GetPickedUp::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "IsInventoryAsset", IsInventoryAsset ? 1 : 0);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomPoinz", CustomPoinz);
    X_Asset::SaveCustomizableValue(savegameAsset, "IsUsable", IsUsable);
}

void X_GetPickedUp::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    IsInventoryAsset = X_Asset::LoadCustomizableInt(savegameAsset, "IsInventoryAsset") == 1;
    CustomPoinz = X_Asset::LoadCustomizableInt(savegameAsset, "CustomPoinz");
    IsUsable = X_Asset::LoadCustomizableBool(savegameAsset, "IsUsable", true);
}

void X_GetPickedUp::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    if (IsInventoryAsset) {
        saveAsset.SaveValue("IsInventoryAsset", 1);
    } else {
        saveAsset.RemoveValue("IsInventoryAsset");
    }
    SaveFlagIfSet(saveAsset, "IsPicked", IsPicked);
    SaveFlagIfSet(saveAsset, "IsItemUsed", isPickableUsed);
}

void X_GetPickedUp::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // The play save can only switch this on, never off. A missing IsItemUsed below means unused,
    // since OnPlaySave removes the key in that case.
    IsInventoryAsset = IsInventoryAsset || saveAsset.LoadInt("IsInventoryAsset") == 1;
    IsPicked = saveAsset.LoadBool("IsPicked").value_or(IsPicked);
    isPickableUsed = saveAsset.LoadBool("IsItemUsed").value_or(false);
    // An item that was taken or used must not come back with the load, so it is hidden and taken
    // out of X_Assets.
    if (IsPicked || isPickableUsed) {
        Asset->sceneObject->SetActive(false);
        X_Assets::RemoveAsset(Asset, false);
    }
}

}  // namespace tavrik
