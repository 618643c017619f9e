/*
 * Replays on other clients what an armed asset does in a fight. Methods such as StartAttack and
 * ShootProjectile send a remote call, and the handler of the matching Rpc name acts through
 * asset->Attack or asset->Damage on the receiver's copy. The aim goes another way: Send writes it
 * to the stream, Recieve stores it as the goal, and FixedUpdate eases SyncAimDirection towards it.
 * Weapon choices carry a round id and wait for that round. While one waits, IsInitialSynced is
 * false, and the inventory's sync holds its items back until it is true again.
 */
#include "multiplayer/sync/x_sync_attack.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_settings.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "multiplayer/room/net_game.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Attack);

namespace {

// The first four describe a moment and are marked to be dropped when early. The two weapon calls
// set a state that lasts, so they do not carry that mark.
const RemoteCalls attackCalls{
    {"RpcStartAttack", &X_Sync_Attack::RpcStartAttack, SentBy::Owner, IfEarly::Drop},
    {"RpcEndAttack", &X_Sync_Attack::RpcEndAttack, SentBy::Owner, IfEarly::Drop},
    {"RpcDealDamage", &X_Sync_Attack::RpcDealDamage, SentBy::Owner, IfEarly::Drop},
    {"RpcShootProjectile", &X_Sync_Attack::RpcShootProjectile, SentBy::Owner, IfEarly::Drop},
    {"RpcWeaponSync", &X_Sync_Attack::RpcWeaponSync, SentBy::Owner},
    {"RpcInitialWeapon", &X_Sync_Attack::RpcInitialWeapon, SentBy::Master},
};

/// The slugs of the right and the left weapon; empty for none.
std::pair<std::string, std::string> HeldWeapons(const X_Asset& asset) {
    const auto slugOf = [](const X_Weapon* weapon) { return weapon ? weapon->slug : std::string(); };
    if (!asset.Attack) {
        return {};
    }
    return {slugOf(asset.Attack->CurrentWeapon), slugOf(asset.Attack->CurrentWeaponLeft)};
}

}  // namespace

bool X_Sync_Attack::IsNeededOnAsset(X_Asset& asset) {
    // Damage decides, not Attack. That is why RpcDealDamage uses asset->Damage untested while the
    // rest of the code tests asset->Attack first.
    return asset.Damage.IsAlive();
}

void X_Sync_Attack::Init() {
    X_Sync::Init();
    // Taken once, before anything changes hands, because EquipDefaultWeapons goes back to these
    // two slugs.
    std::tie(InitialWeapon, InitialWeaponLeft) = HeldWeapons(*asset);
    // A joiner keeps its saved weapons unless the master sends others, and those come before the inventory.
    IsInitialSynced = true;
    // There is no aim to smooth until one is received.
    SetEnabled(false);
}

void X_Sync_Attack::Send(RoomStream& stream) {
    // Recieve skips its read under the same condition. The two must stay alike: a value written on
    // one side and not read on the other would shift whatever follows in the stream.
    if (asset->Attack) {
        stream.Write(asset->Attack->GetAttackDirection());
    }
}

void X_Sync_Attack::Recieve(RoomStream& stream) {
    if (!asset->Attack) {
        return;
    }
    if (const auto* direction = stream.Read<Vector3>()) {
        recievedAimDirection = *direction;
        SetEnabled(true);
    } else {
        Logging::Log("Could not recieve aimdirection.", LogLevel::Warning);
    }
}

void X_Sync_Attack::FixedUpdate() {
    constexpr float AimRate = 5;
    // A squared length under 1e-10, so a length under 0.00001, counts as no aim yet. The factor is
    // then 1 and the first received aim is taken whole instead of being eased up from zero. Later
    // steps cover a part of the gap: with a fixed step of 0.02 s that is 5 * 0.02 = 0.1 of what
    // remains.
    const bool hasNoAim = Dot(SyncAimDirection, SyncAimDirection) < 1e-10f;
    SyncAimDirection = Lerp(SyncAimDirection, recievedAimDirection, hasNoAim ? 1 : AimRate * Clock::FixedStep());
}

void X_Sync_Attack::StartAttack() {
    Rpc("RpcStartAttack", RpcTarget::Others);
}

void X_Sync_Attack::RpcStartAttack() {
    if (asset->Attack && asset->sceneObject->IsActiveInHierarchy()) {
        asset->Attack->StartAttack();
    }
}

void X_Sync_Attack::EndAttack() {
    Rpc("RpcEndAttack", RpcTarget::Others);
}

void X_Sync_Attack::RpcEndAttack() {
    // Unlike the start, the end does not ask whether the object is active, so an attack begun
    // before the copy was switched off can still be ended.
    if (asset->Attack) {
        asset->Attack->EndAttack();
    }
}

void X_Sync_Attack::DealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti) {
    Rpc("RpcDealDamage", RpcTarget::Others, hitAssetID, direction, damageMulti, forceMulti);
}

void X_Sync_Attack::RpcDealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti) {
    asset->Damage->DealDamage(hitAssetID, direction, damageMulti, forceMulti);
}

void X_Sync_Attack::ShootProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    Rpc("RpcShootProjectile", RpcTarget::Others, startPos, aimStartPos, forward, startTime);
}

void X_Sync_Attack::RpcShootProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    // The shot goes through CurrentWeapon, the right one of the pair. A copy that holds nothing
    // there, or a weapon without Shoot, ignores the call.
    if (asset->Attack && asset->Attack->CurrentWeapon && asset->Attack->CurrentWeapon->Shoot) {
        asset->Attack->CurrentWeapon->Shoot->ShootWeapon(startPos, aimStartPos, forward, startTime);
    }
}

void X_Sync_Attack::SyncWeapons() {
    const auto [right, left] = HeldWeapons(*asset);
    Rpc("RpcWeaponSync", RpcTarget::Others, right, left, NetGame::CurrentRoundId());
}

void X_Sync_Attack::EquipDefaultWeapons() {
    // With load-outs the inventory chooses the weapons here and SyncWeapons tells the others.
    // Without them the call goes to all, so this client equips through the same handler as
    // everybody else.
    if (TavrikGameSettings::IsLoadOutEnabled() && asset->Inventory) {
        StartRoutine(asset->Inventory->EquipAllLoadOutNoSync());
        SyncWeapons();
        return;
    }
    // An empty hand gets the fist: with "x_sword" on the right and nothing on the left, "x_sword"
    // and "x_fist" are sent. SyncWeapons, in contrast, sends empty slugs as they are.
    const auto orFist = [](const std::string& slug) { return slug.empty() ? std::string("x_fist") : slug; };
    Rpc("RpcWeaponSync", RpcTarget::All, orFist(InitialWeapon), orFist(InitialWeaponLeft), NetGame::CurrentRoundId());
}

// The slugs are taken by value because the routine goes on after its caller has returned.
Task<> X_Sync_Attack::RpcWeaponSync(std::string right, std::string left, int roundId) {
    IsInitialSynced = false;
    const bool isOfThisRound = co_await NetGame::WaitForCurrentRoundId(roundId);
    // Raised whether or not the round was the right one. If it stayed false for a choice that is
    // discarded, RpcSyncLoadOutSetUp would wait on it without end.
    IsInitialSynced = true;
    if (isOfThisRound) {
        RpcInitialWeapon(right, left);
    }
}

void X_Sync_Attack::InitialSync(RoomPlayer player) {
    const auto [right, left] = HeldWeapons(*asset);
    if (!asset->CharacterAsset || !asset->CharacterAsset->Custom || right.empty() || left.empty() ||
        !asset->SavegameAsset) {
        return;
    }
    const CustomInfos outfit = X_Asset::LoadCustomizableCustomInfos(*asset->SavegameAsset).value_or(CustomInfos{});
    const auto saved = std::ranges::find(outfit.Infos, "Weapons", &CustomItemInfo::Name);
    // Sends only if neither held weapon is among the saved ones. With "x_bow" saved, a holder of
    // "x_sword" and "x_fist" is sent, while one with "x_bow" in either hand is not. An outfit
    // without a "Weapons" entry sends nothing either.
    if (saved != outfit.Infos.end() && std::ranges::count(saved->CurrentItemSlugs, right) == 0 &&
        std::ranges::count(saved->CurrentItemSlugs, left) == 0) {
        Rpc("RpcInitialWeapon", player, right, left);
    }
}

// Reached in two ways: as a remote call from InitialSync, and directly from RpcWeaponSync once its
// round has come. By the second way a slug may be empty, for a hand that holds nothing.
void X_Sync_Attack::RpcInitialWeapon(const std::string& right, const std::string& left) {
    const Ref<X_CharacterAsset> character = asset->CharacterAsset;
    if (character && character->Custom && character->Custom->WeaponsHolder) {
        character->Custom->WeaponsHolder->SelectItem(right, X_CustomItemHolder_Weapons::Right, false);
        character->Custom->WeaponsHolder->SelectItem(left, X_CustomItemHolder_Weapons::Left, false);
    }
}

}  // namespace tavrik
