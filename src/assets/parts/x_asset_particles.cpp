/*
 * Plays particle effects on assets by name, and runs the pooled glow of power-ups. For a named
 * effect, the asset's own children are searched first; failing that, a child of the effects
 * template is copied onto the asset and found there from then on. Characters fill in that template
 * from a loaded bundle during Init. A power-up glow is separate: it attaches itself to an asset,
 * counts down, and returns to the pool container when time runs out.
 */
#include "assets/parts/x_asset_particles.h"

#include "assets/model/x_asset.h"
#include "assets/parts/asset_texture_bundles.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_invisible_in_play.h"
#include "core/facades/tavrik_object_registry.h"
#include "core/facades/x_asset_storage.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "multiplayer/avatars/creator/character_creator.h"

namespace tavrik {
namespace {

Ref<ParticleSystem> ParticleChildOf(const Transform& parent, std::string_view name) {
    const Ref<Transform> child = parent.Find(name);
    return child ? child->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace

TAVRIK_REGISTER(X_Asset_Particles);
TAVRIK_REGISTER(X_Character_Particles);
TAVRIK_REGISTER(PowerupParticle);

void X_Asset_Particles::Describe(Fields<X_Asset_Particles>& fields) {
    fields.Add("effects", &X_Asset_Particles::effects);
}

bool X_Asset_Particles::IsHidden() const {
    // A missing asset counts as hidden, so lookups return null before anything else is touched.
    return !Asset || (Asset->InvisibleInPlay && Asset->InvisibleInPlay->IsInvisibleInPlay());
}

Ref<ParticleSystem> X_Asset_Particles::Existing(std::string_view name) const {
    return IsHidden() ? nullptr : ParticleChildOf(*transform, name);
}

Ref<ParticleSystem> X_Asset_Particles::Obtain(std::string_view name) {
    // The hidden check is repeated because Existing returns null both for a hidden asset and for a
    // missing child, and only the second may lead to a copy.
    if (const Ref<ParticleSystem> own = Existing(name); own || IsHidden() || !effects) {
        return own;
    }
    const Ref<ParticleSystem> original = ParticleChildOf(*effects->transform, name);
    if (!original) {
        return nullptr;
    }
    const Ref<ParticleSystem> copy =
        Instantiate(original, {.parent = transform, .position = Asset->Anatomy->bodyCenter->Position()});
    // Existing searches by this name. Under another name the copy would not be found, and each
    // call would add one more.
    copy->sceneObject->name = name;
    return copy;
}

bool X_Asset_Particles::IsParticleExistingAndVisible(std::string_view name) {
    // Asking can itself create the copy, since it goes through Obtain.
    return Obtain(name);
}

void X_Asset_Particles::Play(std::string_view name) {
    if (const Ref<ParticleSystem> system = Obtain(name)) {
        system->Play();
    }
}

void X_Asset_Particles::Play(std::string_view name, Vector3 position) {
    // Moved before playing, so that the first particles already appear at the new place. The
    // system stays there for later calls without a position.
    SetPosition(name, position);
    Play(name);
}

void X_Asset_Particles::Emit(std::string_view name, int count) {
    if (const Ref<ParticleSystem> system = Obtain(name)) {
        system->Emit(count);
    }
}

void X_Asset_Particles::Emit(std::string_view name, int count, Vector3 position) {
    SetPosition(name, position);
    Emit(name, count);
}

void X_Asset_Particles::SetPosition(std::string_view name, Vector3 position) {
    if (const Ref<ParticleSystem> system = Obtain(name)) {
        system->transform->SetPosition(position);
    }
}

void X_Asset_Particles::Stop(std::string_view name) {
    // Uses Existing rather than Obtain, as there is no point in copying an effect just to stop it.
    if (const Ref<ParticleSystem> system = Existing(name)) {
        system->Stop();
    }
}

void X_Character_Particles::Describe(Fields<X_Character_Particles>& fields) {
    fields.Base<X_Asset_Particles>();
    fields.Add("ParticleSlug", &X_Character_Particles::ParticleSlug);
}

void X_Character_Particles::Init() {
    // The creator's avatar shows no game effects, and their bundles are not the creator's to load.
    if (IsInit || CharacterCreator::IsOpen()) {
        return;
    }
    X_Power::Init();
    if (const Ref<SceneObject> loaded = XAssetStorage::GetSceneObjectBySlug(ParticleSlug)) {
        // If nothing is loaded for the slug, effects keeps its earlier value and only the asset's
        // own children may be found.
        effects = loaded;
        if (const auto textures = loaded->GetComponent<AssetTextureBundles>()) {
            textures->Reassign();
        }
    }
}

void PowerupParticle::Describe(Fields<PowerupParticle>& fields) {
    fields.Requires<ParticleSystem>();
    fields.Add("slug", &PowerupParticle::slug);
}

void PowerupParticle::Initialization() {
    // A set particle marks a finished setup. A second pass would add this object to the pool
    // twice, and would take the pose it has on an asset as its default.
    if (particle) {
        return;
    }
    particle = GetComponent<ParticleSystem>();
    particlePool.emplace_back(this);
    defaultLocalPos = transform->LocalPosition();
    defaultLocalRot = transform->LocalRotation();
    durationCountdown.onCountdownEnd.Add(this, &PowerupParticle::Remove);
}

void PowerupParticle::OnDestroy() {
    // The pool is static and outlives this object, so the entry has to be taken out here.
    std::erase(particlePool, this);
}

void PowerupParticle::ApplyParticleToAsset(X_Asset* asset, float duration) {
    constexpr float ScaleToHalfHeight = 1.5f;
    sceneObject->SetActive(true);
    Initialization();
    // Scales with the body: a half-height of 0.8 gives 1.5 * 0.8 = 1.2 on each axis.
    transform->SetLocalScale(Vector3::One * (ScaleToHalfHeight * asset->Anatomy->GetHeightExtents()));
    transform->SetParent(asset->transform);
    // Set after parenting, so that the glow sits at its default offset from this asset, wherever
    // it was before. The scale is passed back as it stands.
    transform->SetLocalPose(defaultLocalPos, defaultLocalRot, transform->LocalScale());
    particle->Play();
    durationCountdown.StartCountdown(duration);
}

void PowerupParticle::Remove() {
    // Also reached by direct calls before the time is up, when a countdown left running could
    // remove the glow from its next owner.
    durationCountdown.CancelCountdown();
    // Leaves the asset's hierarchy first, so that the glow no longer shares that asset's fate.
    transform->SetParent(TavrikObjectRegistry::ObjectPoolContainer());
    sceneObject->SetActive(false);
}

}  // namespace tavrik
