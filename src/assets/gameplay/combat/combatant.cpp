/*
 * Answers small questions about assets, so that callers need not walk the chain of parts
 * themselves. Where the asset may be null, each pointer is tested before the next is followed, and
 * a gap gives false, null or Neutral. The functions build on one another and keep no state; the
 * area search, for example, filters its physics hits through CanBeStruck.
 */
#include "assets/gameplay/combat/combatant.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/vehicles/x_mount.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik::Combatant {

bool IsOwnedHere(const X_Asset* asset) {
    return asset && asset->Networking && asset->Networking->IsMine;
}

bool IsHeldByAPlayer(const X_Asset* asset) {
    return asset && asset->Networking && asset->Networking->IsPlayer;
}

bool IsLocalPlayer(const X_Asset* asset) {
    return asset && asset->IsCurrentPlayerAsset();
}

bool IsPlayable(const X_Asset* asset) {
    return asset && asset->FactionAsset && asset->FactionAsset->Controls && asset->FactionAsset->Controls->IsPlayable;
}

bool IsInFirstPerson(const X_Asset* asset) {
    return asset && asset->FactionAsset && asset->FactionAsset->FirstPerson &&
           asset->FactionAsset->FirstPerson->IsFirstPerson;
}

bool IsRiding(const X_Asset& asset) {
    return asset.CharacterAsset && asset.CharacterAsset->Mount && asset.CharacterAsset->Mount->MountedOnAsset;
}

X_Asset& RiderOrSelf(X_Asset& asset) {
    // IsMounted is the view from below: it holds for the asset that is ridden, while IsRiding
    // holds for the one on top. A ridden vehicle therefore gives its rider.
    return asset.IsMounted() ? static_cast<X_Asset&>(*asset.GetMounted->MountedByAsset) : asset;
}

Faction FactionOf(const X_Asset* asset) {
    return asset && asset->FactionAsset && asset->Faction ? asset->Faction->Faction() : Faction::Neutral;
}

Vector3 BodyCenter(const X_Asset& asset) {
    const bool hasCenter = asset.Anatomy && asset.Anatomy->bodyCenter;
    return hasCenter ? asset.Anatomy->bodyCenter->Position() : asset.transform->Position();
}

X_Sync_Health* OwnHealthSync(const X_Asset* asset) {
    // IsOwnedHere has already checked the asset and its Networking, so both can be followed here.
    return IsOwnedHere(asset) ? asset->Networking->Health.Get() : nullptr;
}

X_Sync_Attack* OwnAttackSync(const X_Asset* asset) {
    return IsOwnedHere(asset) ? asset->Networking->Attack.Get() : nullptr;
}

ControlsInterfaceJoystick* PlayersJoystick(const X_Asset* asset) {
    const bool hasControls = IsLocalPlayer(asset) && asset->FactionAsset && asset->FactionAsset->Controls;
    return hasControls ? asset->FactionAsset->Controls->ActiveControlsJoystick.Get() : nullptr;
}

X_Asset* AssetOf(const Collider& collider) {
    return collider.GetComponentInParent<X_Asset>();
}

std::vector<Ref<X_Asset>> AssetsWithin(Vector3 center, float radius) {
    std::vector<Ref<X_Asset>> assets;
    for (const Collider* collider :
         Physics::Overlap(Physics::Volume::Sphere(center, radius), TavrikLayers::AssetLayerMask())) {
        // Looks on the collider's own object, not on its parents as AssetOf does, so a collider on
        // a child object does not bring in the asset above it. An asset reached through two
        // colliders is still listed once.
        const Ref<X_Asset> asset = collider->GetComponent<X_Asset>();
        if (asset && CanBeStruck(*collider) && std::ranges::find(assets, asset) == assets.end()) {
            assets.push_back(asset);
        }
    }
    return assets;
}

bool CanBeStruck(const Collider& collider) {
    const int layer = collider.sceneObject->Layer();
    if (!collider.IsTrigger() || layer == TavrikLayers::HeadShotLayer()) {
        return true;
    }
    // What remains are triggers off the head-shot layer. One counts only if it is its asset's main
    // collider and the asset's health is enabled, so a second trigger on the same asset does not.
    const X_Asset* asset = AssetOf(collider);
    return asset && asset->Collider == &collider && asset->Health && asset->Health->IsHealthEnabled();
}

void PlayEffect(X_Asset& asset, std::string_view name) {
    if (asset.Sound) {
        asset.Sound->Play(name);
    }
    if (asset.Particles) {
        asset.Particles->Play(name);
    }
}

}  // namespace tavrik::Combatant
