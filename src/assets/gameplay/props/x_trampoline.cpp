/*
 * Throws movable assets by replacing their velocity when they touch the trigger during a running
 * game. TriggerStay leads to the same method, so the last asset and the time of its throw are kept
 * to stop it from being thrown again at every contact.
 */
#include "assets/gameplay/props/x_trampoline.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float BounceCooldown = 0.2f;

}  // namespace

TAVRIK_REGISTER(X_Trampoline);

void X_Trampoline::Describe(Fields<X_Trampoline>& fields) {
    fields.Add("bounceSpeed", &X_Trampoline::bounceSpeed);
    fields.Add("localBounceDirection", &X_Trampoline::localBounceDirection);
    fields.Add("isKnockingBack", &X_Trampoline::isKnockingBack);
    fields.Add("isPreservingXZSpeed", &X_Trampoline::isPreservingXZSpeed);
}

void X_Trampoline::TriggerEnter(Collider& other) {
    const Ref<X_Asset> bounced = other.GetComponentInParent<X_Asset>();
    if (!TavrikGameState::IsRunning() || !bounced || !bounced->Rigid || !bounced->Rigid->IsMovable()) {
        return;
    }
    // Thrown at 10 s, the same asset is ignored at 10.1 s and thrown again at 10.3 s. Another
    // asset is thrown at once and takes its place as the remembered one.
    if (bounced != lastBounced || Clock::Now() - lastBounceTime >= BounceCooldown) {
        BounceAsset(*bounced);
    }
}

void X_Trampoline::BounceAsset(X_Asset& bounced) {
    Asset->Anim->Play("bounce");
    Asset->Sound->Play("bounce");
    if (bounced.CharacterAsset) {
        bounced.Anim->Play("jump");
        // Twice changed, the state holds for a moment also when it was falling, and the mat is not taken for ground.
        bounced.Anatomy->SetIsGrounded(true);
        bounced.Anatomy->SetIsGrounded(false);
    }
    // The direction is local, so a tilted trampoline throws along its tilt.
    const Vector3 velocity = transform->TransformDirection(localBounceDirection * bounceSpeed);
    // The old velocity is replaced, not added to, so a fast fall does not weaken the throw. With
    // the default values on an upright trampoline, (3, -9, 0) becomes (3, 14, 0) if the speed
    // along the ground is preserved, else (0, 14, 0).
    bounced.Rigid->SetVelocity(isPreservingXZSpeed ? bounced.Rigid->Velocity().WithY(velocity.y) : velocity);
    if (isKnockingBack) {
        bounced.Rigid->SetIsKnockedBack(true);
    }
    lastBounceTime = Clock::Now();
    lastBounced = &bounced;
}

}  // namespace tavrik
