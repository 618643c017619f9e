#pragma once

#include "engine/ui/graphics/graphic.h"

namespace tavrik {

class ParticleSystem;

/// Draws its object's ParticleSystem in the canvas, in place of the cameras. That system's lengths are then points.
class UIParticleSystem : public Graphic {
public:
    static void Describe(Fields<UIParticleSystem>& fields);

    UIParticleSystem() { hitTarget = false; }

    /// The particles are drawn towards it, and arrive as their lives end.
    Ref<Transform> attractor;

    ParticleSystem& System() const;
    void Paint(UiPainter& painter) override;
    float Overhang() override;

private:
    void OnWake() override;
};

}  // namespace tavrik
