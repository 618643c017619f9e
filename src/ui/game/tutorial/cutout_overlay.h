#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace tavrik {

class CanvasGroup;
class ScrollView;
class TutorialHintHandler;
class UiRect;

/// Dims the whole screen but a pulsing hole around one control: a frame around the hole, and four blinders that tile
/// the screen around it. Only the blinders catch touches, so the control in the hole stays usable. The two shapes
/// differ only in the frame's size.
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
    static void Place(UiRect& rect, Rect pixels, float scale);
    Task<> ShowRoutine(bool ignoreOverlay);
    Task<> Fade(Ref<CanvasGroup> group, float to);

    Ref<UiRect> left;
    Ref<UiRect> right;
    Ref<UiRect> top;
    Ref<UiRect> bottom;
    Ref<UiRect> highlight;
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
