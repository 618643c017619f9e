/*
 * Draws lines and trails as ribbons built afresh for each camera that collects them. Both kinds
 * supply an Outline of world points with widths and colors, and the shared Collect turns it into
 * geometry. A line's outline comes from its listed points, while a trail's comes from marks that
 * LateUpdate puts in at the front and drops from the back.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(LineRenderer);
TAVRIK_REGISTER(TrailRenderer);

void RibbonRenderer::Describe(Fields<RibbonRenderer>& fields) {
    fields.Base<Renderer>();
    fields.Add("startWidth", &RibbonRenderer::startWidth);
    fields.Add("endWidth", &RibbonRenderer::endWidth);
    fields.Add("startColor", &RibbonRenderer::startColor);
    fields.Add("endColor", &RibbonRenderer::endColor);
    fields.Add("tileLength", &RibbonRenderer::tileLength);
}

const std::shared_ptr<Material>& RibbonRenderer::DefaultMaterial() const {
    static const auto line = ResourceSet::App().Load<Material>("materials/line");
    return line;
}

RibbonPoint RibbonRenderer::PointAt(Vector3 position, float along) const {
    return {position, Lerp(startWidth, endWidth, along), Lerp(startColor, endColor, along)};
}

void RibbonRenderer::Collect(DrawList& list) {
    if (const std::vector<RibbonPoint> outline = Outline(); outline.size() > 1) {
        BuildRibbon(geometry, outline, list.camera, tileLength);
        DrawItem item = MakeItem(MeasureRibbon(outline));
        item.geometry = &geometry;
        list.Add(item);
    }
}

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Base<RibbonRenderer>();
    fields.Add("points", &LineRenderer::points);
    fields.Add("pointColors", &LineRenderer::pointColors);
    fields.Add("inWorldSpace", &LineRenderer::inWorldSpace);
    fields.Add("isClosed", &LineRenderer::isClosed);
}

std::vector<RibbonPoint> LineRenderer::Outline() const {
    // A closed line visits its first point again: 4 points make 5 steps, and the last index wraps
    // to 0. An empty line stays at 0 steps, so the modulo below never divides by zero.
    const std::size_t count = points.size() + (isClosed && !points.empty() ? 1 : 0);
    std::vector<RibbonPoint> outline;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = step % points.size();
        // Width and color advance by point count, not by length: with 5 steps, the second point is
        // at 0.25 however far away it lies.
        RibbonPoint point = PointAt(inWorldSpace ? points[index] : transform->TransformPoint(points[index]),
                                    InverseLerp(0, static_cast<float>(count - 1), static_cast<float>(step)));
        point.color = point.color * (index < pointColors.size() ? pointColors[index] : Color::White);
        outline.push_back(point);
    }
    return outline;
}

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Base<RibbonRenderer>();
    fields.Add("lifetime", &TrailRenderer::lifetime);
    fields.Add("pointSpacing", &TrailRenderer::pointSpacing);
    fields.Add("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    // The oldest marks are at the back, so the loop can stop at the first one still young enough.
    while (!marks.empty() && Clock::Now() - marks.back().time > lifetime) {
        marks.pop_back();
    }
    // One that is not emitting need not know where it is.
    if (emitting) {
        const Vector3 position = transform->Position();
        // Besides spacing, a restart of emission forces a mark, which carries the flag that
        // Outline needs to break the ribbon there.
        if (marks.empty() || !wasEmitting || Distance(position, marks.front().position) >= pointSpacing) {
            marks.push_front({position, Clock::Now(), !wasEmitting});
        }
    }
    // Has to come last, since the mark above depends on the value from the previous update.
    wasEmitting = emitting;
}

std::vector<RibbonPoint> TrailRenderer::Outline() const {
    std::vector<RibbonPoint> outline;
    // Ties the ribbon to where the object is now, as the newest mark may trail it by almost
    // pointSpacing. Right after a restart this waits for a new mark, or it would bridge the gap.
    if (emitting && wasEmitting && !marks.empty() && marks.front().position != transform->Position()) {
        outline.push_back(PointAt(transform->Position(), 0));
    }
    for (std::size_t index = 0; index < marks.size(); ++index) {
        const Mark& mark = marks[index];
        // Age sets the place along the ribbon: with a lifetime of 0.5, a mark 0.25 seconds old is
        // halfway from start to end.
        outline.push_back(
            PointAt(mark.position, InverseLerp(0, lifetime, static_cast<float>(Clock::Now() - mark.time))));
        // The next mark is the last from before the gap. Two clear points without width, one at
        // either side, keep the strip in one piece but unseen in between.
        if (mark.followsGap && index + 1 < marks.size()) {
            outline.push_back({mark.position, 0, Color::Clear});
            outline.push_back({marks[index + 1].position, 0, Color::Clear});
        }
    }
    return outline;
}

}  // namespace tavrik
