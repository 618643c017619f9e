#pragma once

#include <deque>

#include "engine/render/effects/ribbon.h"
#include "engine/render/renderer.h"

namespace tavrik {

/// What lines and trails share: a strip that faces the camera, and changes from its start to its end.
class RibbonRenderer : public Renderer {
public:
    static void Describe(Fields<RibbonRenderer>& fields);

    RibbonRenderer() { castsShadows = receivesShadows = false; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    float tileLength = 0;  ///< The texture repeats this often; at 0 it is stretched over the whole.

    Bounds WorldBounds() const override { return MeasureRibbon(Outline()); }
    void Collect(DrawList& list) override;

protected:
    const std::shared_ptr<Material>& DefaultMaterial() const override;
    /// `along` runs from 0 at the start to 1 at the end.
    RibbonPoint PointAt(Vector3 position, float along) const;
    /// In the world.
    virtual std::vector<RibbonPoint> Outline() const = 0;

private:
    GeometryBuffer geometry;
};

/// A line through points. With materials/line_on_top, nothing hides it.
class LineRenderer : public RibbonRenderer {
public:
    static void Describe(Fields<LineRenderer>& fields);

    std::vector<Vector3> points;
    std::vector<Color> pointColors;  ///< Each tints its point.
    bool inWorldSpace = true;
    bool isClosed = false;

private:
    std::vector<RibbonPoint> Outline() const override;
};

/// The path that its object has lately taken. It starts at the object.
class TrailRenderer : public RibbonRenderer {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    float lifetime = 0.5f;
    float pointSpacing = 0.1f;
    bool emitting = true;

    /// For after a jump to another place.
    void Clear() { marks.clear(); }

private:
    struct Mark {
        Vector3 position;
        double time;
        bool followsGap;
    };

    void LateUpdate() override;
    void OnDisable() override;
    std::vector<RibbonPoint> Outline() const override;

    std::deque<Mark> marks;  ///< The newest first.
    bool wasEmitting = false;
};

}  // namespace tavrik
