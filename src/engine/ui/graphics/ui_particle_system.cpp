/*
 * Draws the particles of the ParticleSystem on the same object as textured quads in the canvas.
 * Waking hides that system from the cameras, and each Paint reads its live particles afresh, so
 * nothing is stored here between frames.
 */
#include "engine/ui/graphics/ui_particle_system.h"

#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/templates/fields.h"
#include "engine/ui/drawing/ui_painter.h"

namespace tavrik {

TAVRIK_REGISTER(UIParticleSystem);

void UIParticleSystem::Describe(Fields<UIParticleSystem>& fields) {
    fields.Base<Graphic>();
    fields.Requires<ParticleSystem>();
    fields.Add("attractor", &UIParticleSystem::attractor);
}

ParticleSystem& UIParticleSystem::System() const {
    return *GetComponent<ParticleSystem>();
}

void UIParticleSystem::OnWake() {
    System().followsObject = true;
    System().HideFromCameras();
}

float UIParticleSystem::Overhang() {
    constexpr float BeyondAnyScreen = 100'000;
    // Where the particles may fly is not worked out: a single live one claims a huge margin, and
    // none claims nothing.
    return System().Particles().empty() ? 0 : BeyondAnyScreen;
}

void UIParticleSystem::Paint(UiPainter& painter) {
    ParticleSystem& system = System();
    painter.UseTexture(system.DrawnMaterial().MainTexture());
    // The goal is brought into this object's own space, because it is blended with particle
    // positions below.
    const Vector2 goal = attractor ? transform->InverseTransformPoint(attractor->Position()).XY() : Vector2();
    for (const Particle& particle : system.Particles()) {
        // The cubic start keeps the pull weak for long: 0.125 at half the lifetime, 1 at its end.
        const float pull = attractor ? Eased(Ease::InCubic, InverseLerp(0, particle.lifetime, particle.age)) : 0;
        const Vector2 middle = Lerp(particle.position.XY(), goal, pull);
        const Vector2 right = (Quaternion::Euler(0, 0, -particle.rotation) * Vector3{system.SizeOf(particle) / 2}).XY();
        // This is `right` turned by a quarter, with the same length, so the quad stays square: (3,
        // 0) gives (0, 3).
        const Vector2 up{-right.y, right.x};
        const Color shade = system.ColorOf(particle) * color;
        const UiVertex corners[] = {{middle - right - up, shade, {0, 0}},
                                    {middle + right - up, shade, {1, 0}},
                                    {middle + right + up, shade, {1, 1}},
                                    {middle - right + up, shade, {0, 1}}};
        painter.FillPolygon(corners);
    }
}

}  // namespace tavrik
