#pragma once

#include <string_view>
#include <vector>

#include "core/types/faction.h"
#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class Collider;
class ControlsInterfaceJoystick;
class X_Asset;
class X_Sync_Attack;
class X_Sync_Health;

/// Questions that weapons, hits and deaths all ask about an asset. Where a pointer is taken, it may be null.
namespace Combatant {

/// It has a network object, and this client simulates it.
bool IsOwnedHere(const X_Asset* asset);
/// Some player holds it, on any client.
bool IsHeldByAPlayer(const X_Asset* asset);
bool IsLocalPlayer(const X_Asset* asset);
bool IsPlayable(const X_Asset* asset);
bool IsInFirstPerson(const X_Asset* asset);
/// A character that sits on another asset.
bool IsRiding(const X_Asset& asset);
/// Its rider, or else the asset itself.
X_Asset& RiderOrSelf(X_Asset& asset);
/// Neutral unless it is a faction asset with a faction.
Faction FactionOf(const X_Asset* asset);
Vector3 BodyCenter(const X_Asset& asset);

// These three are null unless they exist and the asset is owned here, or is the local player's.
X_Sync_Health* OwnHealthSync(const X_Asset* asset);
X_Sync_Attack* OwnAttackSync(const X_Asset* asset);
ControlsInterfaceJoystick* PlayersJoystick(const X_Asset* asset);

/// Null for the ground.
X_Asset* AssetOf(const Collider& collider);
/// The assets whose own solid colliders reach into the sphere, each once.
std::vector<Ref<X_Asset>> AssetsWithin(Vector3 center, float radius);
/// Blades and shots pass through zones, and through pickups that cannot be hurt.
bool CanBeStruck(const Collider& collider);
/// The sound and the particles of that name, as far as it has them.
void PlayEffect(X_Asset& asset, std::string_view name);

}  // namespace Combatant
}  // namespace tavrik
