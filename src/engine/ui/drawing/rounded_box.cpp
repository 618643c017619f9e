/*
 * Computes the directions of a single quarter arc and derives the whole outline from them by
 * turning and shifting. An index divided by the arc's size gives the corner, and the remainder
 * gives the direction.
 */
#include "engine/ui/drawing/rounded_box.h"

#include <algorithm>

namespace tavrik {

RoundedBox::RoundedBox(Rect box, float wantedRadius, float pixelLength)
    : box(box), radius(Clamp(wantedRadius, 0, DeepestInset())) {
    // This many chords keep within an eighth of a pixel of a quarter circle.
    const int chords = std::clamp(CeilToInt(1.6f * std::sqrt(radius / pixelLength)), 1, 24);
    for (int step = 0; step < chords; ++step) {
        const float angle = Pi / 2 * step / chords;
        arc.push_back({std::cos(angle), std::sin(angle)});
    }
    // Added exactly, not as a cosine, so that it equals the next corner's first direction;
    // UiPainter recognises straight sides by that.
    arc.push_back(Vector2::Up);
}

Vector2 RoundedBox::Outwards(int index) const {
    Vector2 direction = arc[index % arc.size()];
    for (std::size_t corner = index / arc.size(); corner > 0; --corner) {
        direction = {-direction.y, direction.x};
    }
    return direction;
}

Vector2 RoundedBox::Point(int index, float inset) const {
    static constexpr Vector2 Corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    inset = std::min(inset, DeepestInset());
    // With a radius of 6, an inset of 2 leaves an arc of 4, and one of -1 gives 7.
    const float bend = radius > 0 ? std::max(radius - inset, 0.f) : 0;
    const Vector2 reach = box.Size() / 2 - Vector2::One * (inset + bend);
    return box.Center() + Corners[index / arc.size()] * reach + Outwards(index) * bend;
}

}  // namespace tavrik
