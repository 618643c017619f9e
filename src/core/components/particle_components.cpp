/*
 * Holds two helpers for particle effects: one passes on the moment a system stops, the other fits
 * a column of particles under whatever is above it. The second works by shortening particle
 * lifetimes, on a slow timer that runs only while the component is enabled.
 */
#include "core/components/particle_components.h"

#include "core/timing/update_provider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ParticleStopActionNotifier);
TAVRIK_REGISTER(PremiumHighlightHeightController);

void ParticleStopActionNotifier::Init(ParticleSystem& particle) {
    // Init can be called again with another system; without this step the former one would still
    // report here.
    if (particleSystemReference) {
        particleSystemReference->stopped.RemoveAll(this);
    }
    particleSystemReference = &particle;
    particle.stopAction = ParticleStopAction::None;
    particle.stopped.Add(this, &ParticleStopActionNotifier::OnStopped);
}

void PremiumHighlightHeightController::Describe(Fields<PremiumHighlightHeightController>& fields) {
    fields.Add("raycastLayer", &PremiumHighlightHeightController::raycastLayer);
    fields.Add("effectHeight", &PremiumHighlightHeightController::effectHeight);
    fields.Add("particleSystems", &PremiumHighlightHeightController::particleSystems);
}

void PremiumHighlightHeightController::OnWake() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        // Taken before Adjust first runs, so that each scaling starts from the original value and
        // not from an already shortened one.
        initialLifetime.push_back(system->startLifetime.max);
    }
}

void PremiumHighlightHeightController::OnEnable() {
    UpdateProvider::Instance().Subscribe({this, &PremiumHighlightHeightController::Adjust},
                                         UpdateProvider::UpdateType::OncePer200MS);
}

void PremiumHighlightHeightController::OnDisable() {
    UpdateProvider::Instance().Unsubscribe({this, &PremiumHighlightHeightController::Adjust},
                                           UpdateProvider::UpdateType::OncePer200MS);
}

void PremiumHighlightHeightController::Adjust() {
    const auto ceiling = Physics::Raycast({transform->Position(), Vector3::Up}, effectHeight, raycastLayer);
    // The exchange stores this hit and gives the previous one. The block therefore runs once more
    // after a ceiling has gone, which restores the full lifetimes, and then rests until the next
    // hit.
    if (std::exchange(wasObjectHit, ceiling.has_value()) || ceiling) {
        // With an effectHeight of 7, a ceiling 3.5 above gives a share of 0.5, and a lifetime of 4
        // becomes 2.
        const float share = ceiling ? ceiling->distance / effectHeight : 1;
        for (std::size_t index = 0; index < particleSystems.size(); ++index) {
            particleSystems[index]->startLifetime = {initialLifetime[index] * share};
        }
    }
    transform->SetRotation(Quaternion::Identity);
}

}  // namespace tavrik
