#pragma once

#include "engine/render/geometry_buffer.h"
#include "engine/render/renderer.h"

namespace tavrik {

/// A flat ring in its object's x-y plane, between two angles, as a progress ring or a marker on the ground. An inner
/// radius of 0 makes a disc.
class DiscRenderer : public Renderer {
public:
    static void Describe(Fields<DiscRenderer>& fields);

    DiscRenderer() { castsShadows = receivesShadows = false; }

    float radius = 0.5f;
    float innerRadius = 0;
    /// In radians from the x axis, counter-clockwise; the ring runs from the start to the end either way round.
    float startAngle = 0;
    float endAngle = 6.2831853f;
    Color color = Color::White;
    int segments = 48;  ///< Along a whole turn.

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;

protected:
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    GeometryBuffer geometry;
};

}  // namespace tavrik
