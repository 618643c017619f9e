/*
 * Makes an asset explode when it dies, and can let a hard collision cause that death.
 * CollisionEnter does not explode the asset itself but deals heavy damage through X_Health; the
 * death that follows reaches OnDead, which calls Explode. Explode plays the effect and then deals
 * area damage through the asset's X_Damage, in the name of whoever hit the asset last. Creator
 * values, where set, replace the template's switch and damage.
 */
#include "assets/gameplay/combat/x_explode_on_death.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_particles.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_ExplodeOnDeath);

void X_ExplodeOnDeath::Describe(Fields<X_ExplodeOnDeath>& fields) {
    fields.Add("InitialExplosionDamage", &X_ExplodeOnDeath::InitialExplosionDamage);
    fields.Add("isExplosionEnabled", &X_ExplodeOnDeath::isExplosionEnabled);
    fields.Add("radius", &X_ExplodeOnDeath::radius);
    fields.Add("damageMultiplier", &X_ExplodeOnDeath::damageMultiplier);
    fields.Add("explodeOnCollision", &X_ExplodeOnDeath::explodeOnCollision);
    fields.Add("explosiveParticlesTemplate", &X_ExplodeOnDeath::explosiveParticlesTemplate);
}

void X_ExplodeOnDeath::OnDead() {
    if (IsExplosionEnabled()) {
        Explode();
    }
}

void X_ExplodeOnDeath::Explode() {
    // Must come before the effect is played, or an asset without particles of its own would have
    // none to show.
    AddParticlesIfMissing();
    Combatant::PlayEffect(*Asset, ExplodeKey);
    // Without an attack power the explosion is only an effect and hurts nobody.
    if (!Asset->Damage) {
        return;
    }
    // The creator's damage value scales the blast, whose strength at the initial value is the attack power's.
    const float strength = InitialExplosionDamage > 0 ? ExplosionDamage() / InitialExplosionDamage : 1;
    X_Asset* damageMaker = Asset->Health ? Asset->Health->CurrentDamageMaker.Get() : nullptr;
    Asset->Damage->DealAOEDamage(Combatant::BodyCenter(*Asset), radius, damageMultiplier * strength, 1, damageMaker,
                                 true);
}

void X_ExplodeOnDeath::AddParticlesIfMissing() {
    if (!Asset->Particles && explosiveParticlesTemplate) {
        const Ref<SceneObject> effects = Asset->InstantiateChild(explosiveParticlesTemplate->sceneObject, transform);
        // Storing the particles on the asset makes a later explosion reuse them instead of adding
        // another child.
        Asset->Particles = effects->GetComponent<X_Asset_Particles>();
    }
}

// A collision counts only above the threshold, so a relative speed of exactly 8 does nothing.
// Collisions while assets are still being instantiated are ignored, so that objects settling into
// place do not go off.
void X_ExplodeOnDeath::CollisionEnter(const Collision& collision) {
    constexpr float FatalDamage = 9999;
    if (!explodeOnCollision || !IsExplosionEnabled() || !Asset->Health || Asset->IsDead() || !collision.other ||
        collision.relativeVelocity.Length() <= CollisionExplosionThreshold ||
        TavrikGameState::IsAsyncInstantiationRunning()) {
        return;
    }
    X_Asset* other = Combatant::AssetOf(*collision.other);
    // An asset whose CharacterAsset is alive does not set this one off. Ground or walls without an
    // asset do, and then the damage has no maker.
    if (!other || !other->CharacterAsset.IsAlive()) {
        Asset->Health->TakeDamage(FatalDamage, 0, Vector3::Zero, other, true);
    }
}

void X_ExplodeOnDeath::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomIsExplosionEnabled", CustomIsExplosionEnabled);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomExplosionDamage", CustomExplosionDamage);
}

void X_ExplodeOnDeath::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    // Without a saved switch the template's own one is taken.
    CustomIsExplosionEnabled =
        X_Asset::LoadCustomizableBool(savegameAsset, "CustomIsExplosionEnabled", isExplosionEnabled);
    CustomExplosionDamage = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomExplosionDamage");
}

}  // namespace tavrik
