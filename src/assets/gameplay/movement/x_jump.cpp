/*
 * Starts jumps by setting the body's vertical speed, and times them. StartJump tests footing or
 * water, sets the velocity, announces the jump and restarts jumpTime, which UpdateMe then advances
 * until IsJumping turns false. The power comes from the custom value if there is one, or else from
 * the asset's own, raised by buffs. The custom value is what goes into both kinds of save.
 */
#include "assets/gameplay/movement/x_jump.h"

#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/movement/footing.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/messages/messages.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_animation.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// Both kinds of save use this key, so a changed key would no longer find the powers in existing
// saves.
constexpr const char* JumpPowerKey = "CustomJumpPower";
constexpr float TakeOffBonus = 0.5f;
/// Times gravity.
constexpr float SwimmingStroke = 1.1f;

}  // namespace

TAVRIK_REGISTER(X_Jump);

void X_Jump::Describe(Fields<X_Jump>& fields) {
    fields.Add("jumpPower", &X_Jump::jumpPower);
}

float X_Jump::JumpPower() const {
    // A power of 7 with a buff of 0.5 gives 10.5.
    return CustomJumpPower.value_or(jumpPower) * (1 + X_Buffs::OfCharacter(*Asset, BuffType::Jump));
}

bool X_Jump::StartJump() {
    X_Asset_Anatomy& anatomy = *Asset->Anatomy;
    const bool isSwimming = Asset->UnderWater && Asset->UnderWater->IsUnderWater();
    const bool hasFooting = anatomy.IsGrounded() && anatomy.GroundedNormal().y > Footing::WalkableNormalY;
    // A power of 1 or less rules out jumping, even under water, where the power has no part in the
    // speed.
    if (IsJumping() || JumpPower() <= 1 || !(isSwimming || hasFooting)) {
        return false;
    }
    // An attack or death keeps its own animation; the jump itself still goes ahead.
    if (!(Asset->Attack && Asset->Attack->IsAttacking()) && !Asset->IsDead()) {
        Asset->Anim->Play("jump");
    }
    // Gravity's y is negative, so the minus makes the stroke point up: at -10 it gives 11. On the
    // ground, a power of 7 gives 7.5.
    const float speed = isSwimming ? -SwimmingStroke * Physics::Gravity().y : JumpPower() + TakeOffBonus;
    // Replacing the vertical speed, not adding to it, makes the take-off the same whether the body
    // was rising or sinking. The horizontal speed stays.
    Asset->Rigid->SetVelocity(Asset->Rigid->Velocity().WithY(speed));
    Announce();
    jumpTime = 0;
    // An asset that took off from the ground would otherwise pass for grounded until the next
    // check.
    anatomy.SetIsGrounded(false);
    return true;
}

void X_Jump::Announce() {
    if (Asset->Sound) {
        Asset->Sound->Play("jump");
    }
    // Sound and listener serve any asset, but the network animation, the statistics and the
    // message are for the current player's.
    if (Asset->IsCurrentPlayerAsset()) {
        if (Asset->Networking && Asset->Networking->Anim) {
            Asset->Networking->Anim->Jump();
        }
        if (TavrikGameState::IsPlayMode()) {
            TavrikGameStatistics::CountJump();
        }
        MessageBroker::Instance().Publish(JumpEvent{});
    }
    if (Asset->AssetEventListener) {
        Asset->AssetEventListener->OnJump();
    }
}

void X_Jump::UpdateMe() {
    if (IsJumping()) {
        jumpTime += Clock::DeltaTime();
    }
}

void X_Jump::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, JumpPowerKey, CustomJumpPower);
}

void X_Jump::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // Replaces the current value outright, whereas OnPlayLoad keeps it when the save holds none.
    CustomJumpPower = X_Asset::LoadCustomizableFloat(savegameAsset, JumpPowerKey);
}

void X_Jump::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue(JumpPowerKey, CustomJumpPower);
}

void X_Jump::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (const auto power = saveAsset.LoadFloat(JumpPowerKey)) {
        CustomJumpPower = power;
    }
}

}  // namespace tavrik
