#pragma once

#include <array>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

class CanvasGroup;
class ScrollView;
class TutorialHintHandler;
class UiRect;

/// A dim over its whole rectangle but a hole, in four pieces that tile the rest, and the hole's corners outside its
/// rounding. It catches touches only outside the hole. The hole moves without laying anything out.
class CutoutDim : public Image {
public:
    static void Describe(Fields<CutoutDim>& fields);

    Rect hole;             ///< In its own space.
    float holeRadius = 0;  ///< Of the hole's corners, as the frame around it rounds them; at most half its side.

    /// Left, right, top and bottom of the hole; those with nothing to cover are empty.
    std::array<Rect, 4> Pieces();
    bool IsHitAt(Vector2 point) override;
    void Paint(UiPainter& painter) override;

private:
    static std::array<Rect, 4> PiecesAround(Rect whole, Rect hole);
    void PaintCorners(UiPainter& painter, Rect snappedHole);
    float CornerRadius(Rect around) const;
};

/// An image drawn in a part of its rectangle, which moves and resizes without laying anything out.
class CutoutFrame : public Image {
public:
    static void Describe(Fields<CutoutFrame>& fields);

    Rect area;  ///< In its own space.

    void Paint(UiPainter& painter) override;
};

/// Dims the whole screen but a pulsing hole around one control, with a frame around the hole. Only the dim catches
/// touches, so the control in the hole stays usable. The two shapes differ only in the frame's size.
class CutoutOverlay : public Component {
public:
    static void Describe(Fields<CutoutOverlay>& fields);

    static constexpr float AnimationDuration = 0.25f;

    /// Points at the target and shows the overlay, or hides it without one. A target inside a scroll view keeps that
    /// view still while it is pointed at.
    void SetTarget(Ref<UiRect> target, bool ignoreOverlay = false);
    /// The same after the delay, or after a frame for none.
    void SetTargetDelayedTask(Ref<UiRect> target, bool ignoreOverlay, float delay);
    Ref<UiRect> CurrentTarget() const { return currentTarget; }
    void Show(bool ignoreOverlay);
    void Hide();
    /// Empty without a target; otherwise the target's place in pixels, and the frame centred on it.
    Rect HighlightPositioning();
    Rect FrameRect() const { return frameRect; }

protected:
    /// The frame's size around a target of that size, this frame.
    virtual Vector2 FrameSize(Vector2 target, float pulse) = 0;

private:
    void OnWake() override;
    void OnDestroy() override;
    void Update() override;
    void OnOrientationChanged();
    void SetHighlightPosition(Rect target);
    void SetBlindersPosition();
    Task<> ShowRoutine(bool ignoreOverlay);
    Task<> Fade(Ref<CanvasGroup> group, float to);

    Ref<CutoutDim> dim;
    Ref<CutoutFrame> highlight;
    Ref<CanvasGroup> highlightCanvasGroup;
    Ref<CanvasGroup> overlayCanvasGroup;

    Ref<UiRect> currentTarget;
    Ref<ScrollView> targetScrollRect;
    bool wasTargetScrollRectActiveInitially = false;
    bool frameShown = true;
    Rect frameRect;  ///< In pixels, y up.
    TaskHandle highlightTweenTask;
    TaskHandle overlayTweenTask;
    TaskHandle showTask;
    TaskHandle delayedTask;
};

/// A rectangular hole, 20 to 60 pixels larger than its target.
class CutoutOverlayRect : public CutoutOverlay {
public:
    static void Describe(Fields<CutoutOverlayRect>& fields);

protected:
    Vector2 FrameSize(Vector2 target, float pulse) override;
};

/// A round hole, as wide as its target is high and 20 to 60 pixels larger.
class CutoutOverlayRound : public CutoutOverlay {
public:
    static void Describe(Fields<CutoutOverlayRound>& fields);

protected:
    Vector2 FrameSize(Vector2 target, float pulse) override;
};

/// The guided tutorial's two cut-outs and its hints.
class TutorialOverlay : public Component {
public:
    static void Describe(Fields<TutorialOverlay>& fields);

    Ref<CutoutOverlay> cutoutOverlayRect;
    Ref<CutoutOverlay> cutoutOverlayCircle;
    Ref<TutorialHintHandler> tutorialHintHandler;
};

}  // namespace tavrik
