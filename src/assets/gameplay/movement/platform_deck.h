#pragma once

namespace tavrik {

class Collider;
class X_Asset;

/// Any prop may be made to move or turn, so what a platform needs is added only when it starts to.
namespace PlatformDeck {

/// Smooths its motion between fixed steps and, unless it has a trigger, gives it one on top that finds its passengers.
void Prepare(X_Asset& platform);
/// Whether the collider is on one of the layers that platforms carry.
bool MayRide(const Collider& collider);

}  // namespace PlatformDeck
}  // namespace tavrik
