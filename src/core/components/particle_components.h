#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class ParticleSystem;

/// Tells a pool which of its effects has finished.
class ParticleStopActionNotifier : public Component {
public:
    Event<ParticleSystem*> OnParticleSystemStoppedEvent;

    /// The system then does nothing else when it stops.
    void Init(ParticleSystem& particle);

private:
    void OnStopped() { OnParticleSystemStoppedEvent(particleSystemReference); }

    Ref<ParticleSystem> particleSystemReference;
};

/// Keeps a column of particles upright, and no taller than the ceiling above it.
class PremiumHighlightHeightController : public Component {
public:
    static void Describe(Fields<PremiumHighlightHeightController>& fields);

    LayerMask raycastLayer;
    float effectHeight = 7;
    std::vector<Ref<ParticleSystem>> particleSystems;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Adjust();

    std::vector<float> initialLifetime;
    bool wasObjectHit = false;
};

}  // namespace tavrik
