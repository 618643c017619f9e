/*
 * Gives the character that picks up a power-up a glow and a timed buff. Each registered effect
 * hands its buff type, strength and own routine slot to Boost, which shows the glow and starts a
 * routine that registers the buff, waits and removes it. The slot lives on the character, not on
 * the effect, so a later pickup of the same kind finds the running timer and replaces it.
 */
#include "assets/gameplay/items/power_up_effects.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/parts/asset_texture_bundles.h"
#include "assets/parts/x_asset_particles.h"
#include "core/facades/x_asset_storage.h"
#include "core/timing/routines.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

// A coroutine keeps its parameters by value, so the timer does not need the effect that started
// it. The buff is removed by the same source and type under which it was registered, so the two
// calls must stay in step.
Task<> BoostRoutine(Ref<X_Buffs> buffs, int source, BuffType type, float amount, float seconds) {
    buffs->RegisterBuff(source, amount, type);
    co_await Seconds(seconds);
    // The buffs may have been destroyed during the wait, so the reference is tested again.
    if (buffs) {
        buffs->RemoveBuff(source, type);
    }
}

}  // namespace

TAVRIK_REGISTER(X_JumpEffect);
TAVRIK_REGISTER(X_SpeedEffect);
TAVRIK_REGISTER(X_RageEffect);
TAVRIK_REGISTER(X_ShieldEffect);

void X_PickupPowerupEffect::Describe(Fields<X_PickupPowerupEffect>& fields) {
    fields.Add("effectDuration", &X_PickupPowerupEffect::effectDuration);
    fields.Add("ParticleSlug", &X_PickupPowerupEffect::ParticleSlug);
}

bool X_PickupPowerupEffect::IsPickable(X_Asset* picker) {
    return picker && picker->CharacterAsset;
}

void X_PickupPowerupEffect::DoEffect(X_Asset* picker) {
    currentParticle = PoolParticle();
    if (currentParticle) {
        currentParticle->ApplyParticleToAsset(picker, effectDuration);
    }
}

Ref<PowerupParticle> X_PickupPowerupEffect::PoolParticle() const {
    // Entries whose particle is gone are dropped first, because the loop below dereferences the
    // rest without a test.
    std::erase_if(PowerupParticle::particlePool, [](const Ref<PowerupParticle>& glow) { return !glow; });
    for (const Ref<PowerupParticle>& glow : PowerupParticle::particlePool) {
        // An inactive object marks a glow as free; the slug must match too, as glows of all kinds
        // share one pool.
        if (!glow->sceneObject->IsActiveSelf() && glow->slug == ParticleSlug) {
            return glow;
        }
    }
    const Ref<SceneObject> original = XAssetStorage::GetSceneObjectBySlug(ParticleSlug);
    if (!original) {
        return nullptr;
    }
    if (const auto textures = original->GetComponent<AssetTextureBundles>()) {
        textures->Reassign();
    }
    return Instantiate(original)->GetComponent<PowerupParticle>();
}

// Ends only the glow; a buff that is running keeps its own time.
void X_PickupPowerupEffect::CancelParticle() {
    if (currentParticle) {
        currentParticle->Remove();
    }
}

void X_PickupPowerupEffect::Boost(X_Asset* picker, BuffType type, float amount, TaskHandle X_CharacterAsset::* slot) {
    // The qualified name avoids virtual dispatch: a plain DoEffect call would reach the derived
    // override, which calls Boost again without end.
    X_PickupPowerupEffect::DoEffect(picker);
    if (X_CharacterAsset* character = picker->CharacterAsset; character && character->Buffs) {
        (character->*slot).Stop();
        // The earlier routine is stopped before its handle is overwritten; otherwise it would
        // still remove the buff at its old time. With a duration of 9, a second pickup after 5
        // seconds makes the buff end at 14, not at 9.
        character->*slot = Routines::StartRoutine(
            BoostRoutine(character->Buffs, character->InstanceId(), type, amount, effectDuration));
    }
}

void X_JumpEffect::Describe(Fields<X_JumpEffect>& fields) {
    fields.Base<X_PickupPowerupEffect>();
    fields.Add("JumpMulti", &X_JumpEffect::JumpMulti);
}

void X_JumpEffect::DoEffect(X_Asset* picker) {
    Boost(picker, BuffType::Jump, JumpMulti, &X_CharacterAsset::JumpPowerupRoutine);
}

void X_SpeedEffect::Describe(Fields<X_SpeedEffect>& fields) {
    fields.Base<X_PickupPowerupEffect>();
    fields.Add("SpeedBoost", &X_SpeedEffect::SpeedBoost);
}

void X_SpeedEffect::DoEffect(X_Asset* picker) {
    Boost(picker, BuffType::Speed, SpeedBoost, &X_CharacterAsset::SpeedPowerupRoutine);
}

void X_RageEffect::Describe(Fields<X_RageEffect>& fields) {
    fields.Base<X_PickupPowerupEffect>();
    fields.Add("DamageMulti", &X_RageEffect::DamageMulti);
}

void X_RageEffect::DoEffect(X_Asset* picker) {
    Boost(picker, BuffType::Attack, static_cast<float>(DamageMulti), &X_CharacterAsset::RagePowerupRoutine);
}

void X_ShieldEffect::DoEffect(X_Asset* picker) {
    // The buffs of a character without health ignore a defence.
    Boost(picker, BuffType::Defense, 1, &X_CharacterAsset::ShieldPowerupRoutine);
}

}  // namespace tavrik
