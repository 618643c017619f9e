/*
 * Dims the screen around one target and draws a pulsing frame about it, leaving a hole where the
 * dim takes no touch. SetTarget measures the target, places frameRect around it in screen units
 * and starts the fades; Update then centres and resizes frameRect as the target moves and the
 * pulse runs. SetBlindersPosition turns it into the overlay's local units and gives dim and frame
 * the same rectangle to paint. The two kinds of overlay differ in FrameSize alone. While a target
 * is set, the scroll view around it is switched off, and the next SetTarget, also one with null,
 * gives it back its former state.
 */
#include "ui/game/tutorial/cutout_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/drawing/ui_painter.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/game/tutorial/tutorial_hint_handler.h"

namespace tavrik {

TAVRIK_REGISTER(CutoutDim);
TAVRIK_REGISTER(CutoutFrame);
TAVRIK_REGISTER(CutoutOverlayRect);
TAVRIK_REGISTER(CutoutOverlayRound);
TAVRIK_REGISTER(TutorialOverlay);

namespace {

/// How much larger than its target the hole is at least, and how far it breathes beyond that.
constexpr float HoleMargin = 20;
constexpr float PulseReach = 40;
constexpr float PulseSpeed = 4;

}  // namespace

void CutoutDim::Describe(Fields<CutoutDim>& fields) {
    fields.Base<Image>();
    fields.Add("holeRadius", &CutoutDim::holeRadius);
}

std::array<Rect, 4> CutoutDim::Pieces() {
    return PiecesAround(GetRect().LocalRect(), hole);
}

std::array<Rect, 4> CutoutDim::PiecesAround(Rect whole, Rect hole) {
    const float holeRight = hole.x + hole.width, holeTop = hole.y + hole.height;
    const float wholeRight = whole.x + whole.width, wholeTop = whole.y + whole.height;
    const auto piece = [](float x, float y, float width, float height) {
        return Rect{x, y, std::max(0.0f, width), std::max(0.0f, height)};
    };
    // The left and right pieces are only as high as the hole, while those above and below run the
    // whole width, so no two overlap. In a whole of 100 by 100 at 0, 0, a hole of 20 by 10 at 30,
    // 40 leaves 30 by 10, 50 by 10, 100 by 50 and 100 by 40: 9800, which is all but the hole's
    // 200. Where the hole reaches past an edge, the piece there shrinks to nothing instead of
    // turning negative.
    return {piece(whole.x, hole.y, hole.x - whole.x, hole.height),
            piece(holeRight, hole.y, wholeRight - holeRight, hole.height),
            piece(whole.x, holeTop, whole.width, wholeTop - holeTop),
            piece(whole.x, whole.y, whole.width, hole.y - whole.y)};
}

float CutoutDim::CornerRadius(Rect around) const {
    // Half the shorter side is the most a corner can take: a radius of 50 on a hole of 60 by 80
    // becomes 30. IsHitAt relies on this, since its clamps need a lower bound that is not above
    // the upper one.
    return std::clamp(holeRadius, 0.0f, std::min(around.width, around.height) / 2);
}

bool CutoutDim::IsHitAt(Vector2 point) {
    if (!Image::IsHitAt(point)) {
        return false;
    }
    if (!hole.Contains(point)) {
        return true;
    }
    // Within the hole's square, a corner that the rounding leaves dimmed takes the touch too.
    const float radius = CornerRadius(hole);
    // The nearest point of the hole shrunk by the radius on each side. With a hole of 100 by 100
    // at 0, 0 and a radius of 20, the point 2, 2 is about 25 away from 20, 20 and hits the dim;
    // 50, 1 is 19 away from 50, 20 and passes through. Away from the corners the distance stays
    // within the radius, and with a radius of 0 it is 0.
    const Vector2 inner{std::clamp(point.x, hole.x + radius, hole.Max().x - radius),
                        std::clamp(point.y, hole.y + radius, hole.Max().y - radius)};
    return Distance(point, inner) > radius;
}

void CutoutDim::Paint(UiPainter& painter) {
    // A rectangle is drawn on whole pixels, each edge taking the pixel it runs through; pieces that met inside a pixel
    // would both take it and dim it twice. Cut on whole pixels, they meet between two.
    const Rect snappedHole = painter.Snapped(hole);
    for (const Rect piece : PiecesAround(painter.Snapped(GetRect().LocalRect()), snappedHole)) {
        PaintIn(painter, piece);
    }
    // The corners use the same snapped hole as the pieces, so that they join them without a gap.
    PaintCorners(painter, snappedHole);
}

void CutoutDim::PaintCorners(UiPainter& painter, Rect snappedHole) {
    const float radius = CornerRadius(snappedHole);
    if (radius <= 0 || snappedHole.IsEmpty()) {
        return;
    }
    // Each corner is a fan from the square's corner to its quarter of the rounding; the frame's rim covers the arc.
    constexpr int Steps = 12;
    painter.UseTexture(nullptr);
    const Vector2 low = snappedHole.Min(), high = snappedHole.Max();
    const Vector2 corners[] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
    for (int index = 0; index < 4; ++index) {
        const Vector2 corner = corners[index];
        // Signs that point from the corner into the hole, so that one formula serves all four
        // corners.
        const Vector2 inward{corner.x == low.x ? 1.0f : -1.0f, corner.y == low.y ? 1.0f : -1.0f};
        const Vector2 center = corner + inward * radius;
        const auto onArc = [&](int step) {
            // Runs over a quarter turn from one side of the square to the other. For a corner at
            // 0, 0 and a radius of 20 the center is 20, 20; step 0 gives 0, 20 and step 12 gives
            // 20, 0. Neighboring triangles share a point of the arc, so the fan has no gaps.
            const float angle = Pi / 2 * static_cast<float>(step) / Steps;
            return center - Vector2{inward.x * std::cos(angle), inward.y * std::sin(angle)} * radius;
        };
        for (int step = 0; step < Steps; ++step) {
            const UiVertex fan[] = {{corner, color, {}}, {onArc(step), color, {}}, {onArc(step + 1), color, {}}};
            painter.FillPolygon(fan);
        }
    }
}

void CutoutFrame::Describe(Fields<CutoutFrame>& fields) {
    fields.Base<Image>();
}

void CutoutFrame::Paint(UiPainter& painter) {
    PaintIn(painter, area);
}

void CutoutOverlay::Describe(Fields<CutoutOverlay>& fields) {
    fields.Required("dim", &CutoutOverlay::dim);
    fields.Required("highlight", &CutoutOverlay::highlight);
    fields.Required("highlightCanvasGroup", &CutoutOverlay::highlightCanvasGroup);
    fields.Required("overlayCanvasGroup", &CutoutOverlay::overlayCanvasGroup);
}

void CutoutOverlayRect::Describe(Fields<CutoutOverlayRect>& fields) {
    fields.Base<CutoutOverlay>();
}

void CutoutOverlayRound::Describe(Fields<CutoutOverlayRound>& fields) {
    fields.Base<CutoutOverlay>();
}

void TutorialOverlay::Describe(Fields<TutorialOverlay>& fields) {
    fields.Required("cutoutOverlayRect", &TutorialOverlay::cutoutOverlayRect);
    fields.Required("cutoutOverlayCircle", &TutorialOverlay::cutoutOverlayCircle);
    fields.Required("tutorialHintHandler", &TutorialOverlay::tutorialHintHandler);
}

Vector2 CutoutOverlayRect::FrameSize(Vector2 target, float pulse) {
    // A target of 100 by 40 gets a frame of 120 by 60 at pulse 0 and of 160 by 100 at the full
    // pulse of 40, so the margin on each side is half of what is added.
    return {target.x + HoleMargin + pulse, target.y + HoleMargin + pulse};
}

Vector2 CutoutOverlayRound::FrameSize(Vector2 target, float pulse) {
    // The side follows the target's height alone: 40 high gives 60 at pulse 0 and 100 at the full
    // pulse.
    const float side = target.y + HoleMargin + pulse;
    return {side, side};
}

void CutoutOverlay::OnWake() {
    highlightCanvasGroup->alpha = 0;
    overlayCanvasGroup->alpha = 0;
    // Alpha alone would leave an unseen overlay taking touches, so these stay off until Show.
    overlayCanvasGroup->interactable = overlayCanvasGroup->blocksPointer = false;
    OrientationHandler::Instance().Changed.Add(this, &CutoutOverlay::OnOrientationChanged);
}

void CutoutOverlay::OnDestroy() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void CutoutOverlay::OnOrientationChanged() {
    // A delay of 0 waits one frame before the target is measured again. The negated frameShown
    // passes on the same ignoreOverlay as the last SetTarget.
    SetTargetDelayedTask(currentTarget, !frameShown, 0);
}

void CutoutOverlay::Update() {
    const Rect target = HighlightPositioning();
    if (target.width <= 0 && target.height <= 0) {
        return;
    }
    // The sine is moved from -1..1 to 0..1 and then stretched, so the pulse runs between 0 and 40
    // and the frame does not get smaller than target and margin.
    const float pulse = (std::sin(PulseSpeed * static_cast<float>(Clock::Now())) + 1) / 2 * PulseReach;
    const Vector2 size = FrameSize({target.width, target.height}, pulse);
    // Half the change in size goes to the corner, which keeps the center in place: a width of 120
    // at x 100 that grows to 160 moves x to 80.
    frameRect = {frameRect.x + (frameRect.width - size.x) / 2, frameRect.y + (frameRect.height - size.y) / 2, size.x,
                 size.y};
    SetBlindersPosition();
}

Rect CutoutOverlay::HighlightPositioning() {
    if (!currentTarget) {
        return {};
    }
    const Rect target = currentTarget->ScreenRect();
    SetHighlightPosition(target);
    return target;
}

void CutoutOverlay::SetHighlightPosition(Rect target) {
    // The size is kept and only the center moves, so SetTarget has to set the size before it calls
    // this.
    const float width = frameRect.width, height = frameRect.height;
    frameRect = {target.x + target.width / 2 - width / 2, target.y + target.height / 2 - height / 2, width, height};
}

void CutoutOverlay::SetBlindersPosition() {
    // The dim and the frame both fill the overlay, upright: the hole only moves what they paint.
    UiRect& overlay = dim->GetRect();
    const Rect whole = overlay.ScreenRect(), local = overlay.LocalRect();
    // Screen units to one local unit, or 1 while either width is still 0, which avoids dividing by
    // zero. With a screen width of 1000 from 0 and a local width of 500 from -250 the scale is 2,
    // and a frame at x 300 comes to -250 + 150 = -100.
    const float scale = whole.width > 0 && local.width > 0 ? whole.width / local.width : 1;
    const Rect hole{local.x + (frameRect.x - whole.x) / scale, local.y + (frameRect.y - whole.y) / scale,
                    frameRect.width / scale, frameRect.height / scale};
    dim->hole = hole;
    highlight->area = hole;
}

void CutoutOverlay::SetTarget(Ref<UiRect> target, bool ignoreOverlay) {
    delayedTask.Stop();
    currentTarget = target;
    frameShown = !ignoreOverlay;
    highlight->sceneObject->SetActive(frameShown);
    // The old scroll view gets its state back before the new one is read. If both targets lie in
    // the same view, reading first would record the false set here, and the view would stay off
    // for good.
    if (targetScrollRect) {
        targetScrollRect->SetEnabled(wasTargetScrollRectActiveInitially);
    }
    if (!target) {
        Hide();
        targetScrollRect = nullptr;
        wasTargetScrollRectActiveInitially = false;
        return;
    }
    targetScrollRect = target->GetComponentInParent<ScrollView>();
    if (targetScrollRect) {
        wasTargetScrollRectActiveInitially = targetScrollRect->IsEnabled();
        targetScrollRect->SetEnabled(false);
    }
    const Rect place = target->ScreenRect();
    // The frame starts at its smallest size, and its position of 0, 0 lasts only until
    // SetHighlightPosition centers it on the target.
    const Vector2 size = FrameSize({place.width, place.height}, 0);
    frameRect = {0, 0, size.x, size.y};
    SetHighlightPosition(place);
    SetBlindersPosition();
    Show(ignoreOverlay);
}

void CutoutOverlay::SetTargetDelayedTask(Ref<UiRect> target, bool ignoreOverlay, float delay) {
    // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would be gone with the temporary lambda at the
    // first wait.
    delayedTask = [](CutoutOverlay* self, Ref<UiRect> target, bool ignoreOverlay, float delay) -> Task<> {
        if (delay > 0) {
            co_await Seconds(delay);
        } else {
            co_await NextFrame();
        }
        self->SetTarget(target, ignoreOverlay);
    }(this, target, ignoreOverlay, delay);
}

void CutoutOverlay::Show(bool ignoreOverlay) {
    overlayCanvasGroup->interactable = overlayCanvasGroup->blocksPointer = true;
    // A show still waiting for a fade would otherwise outlive a hide that follows, and bring the dim back.
    showTask.Stop();
    showTask = ShowRoutine(ignoreOverlay);
}

Task<> CutoutOverlay::ShowRoutine(bool ignoreOverlay) {
    // Fades still running are waited out, so that two do not write the same alpha and each new one
    // starts from a settled value.
    co_await Until([this] { return highlightTweenTask.IsDone() && overlayTweenTask.IsDone(); });
    highlightTweenTask = Fade(highlightCanvasGroup, 1);
    // With ignoreOverlay this starts no fade of the dim, although Show has already made the
    // overlay take touches.
    if (!ignoreOverlay) {
        overlayTweenTask = Fade(overlayCanvasGroup, 1);
    }
}

void CutoutOverlay::Hide() {
    // The waiting show goes first, since stopping the fades could otherwise be what it waits for.
    // Touches are let through at once, not at the end of the fade.
    showTask.Stop();
    highlightTweenTask.Stop();
    overlayTweenTask.Stop();
    highlightTweenTask = Fade(highlightCanvasGroup, 0);
    overlayTweenTask = Fade(overlayCanvasGroup, 0);
    overlayCanvasGroup->interactable = overlayCanvasGroup->blocksPointer = false;
}

Task<> CutoutOverlay::Fade(Ref<CanvasGroup> group, float to) {
    // Starting from the present alpha lets a fade that was cut short go on without a jump: from
    // 0.4 to 0, a t of 0.5 gives 0.2.
    const float from = group->alpha;
    co_await Tween(this, {.seconds = AnimationDuration, .ease = Ease::InOutCubic, .time = TimeBase::Real},
                   [group, from, to](float t) { group->alpha = from + (to - from) * t; });
}

}  // namespace tavrik
