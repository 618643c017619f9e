#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "ui/framework/layouts/rect_transform_position_utility.h"

namespace tavrik {

class CanvasGroup;
class TextLabel;
class UiRect;

/// The point of a hint that is pinned, as a share of its own size.
enum class HintPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
/// The point of its target, or of the safe area, that the hint's pivot is pinned to.
using HintAnchor = PinAnchor;

/// The last placement of one hint, kept to place it again when the device turns.
struct HintElementProperties {
    Vector2 DefaultPivot{0.5f, 0.5f};
    HintPivot Pivot = HintPivot::Center;
    Ref<UiRect> Target;
    HintAnchor TargetAnchor = HintAnchor::Center;
    std::optional<Padding> Padding;
};

/// The guided tutorial's hints: a bubble with a text that points at a control or sits in the safe area, and a hand
/// that swings sideways to ask for a drag across the screen.
class TutorialHintHandler : public Component {
public:
    static void Describe(Fields<TutorialHintHandler>& fields);

    static constexpr float AnimationDuration = 0.25f;
    static constexpr float SwipeScreenHintTweenDistance = 400;
    static constexpr float SwipeScreenHintTweenDuration = 1;
    static inline const Padding CustomSmallPadding{20, 20, 20, 20};
    static inline const Padding CustomLargePadding{100, 100, 100, 100};
    static constexpr Vector2 CustomArrowPivotLeft{0.105f, -0.18f};
    static constexpr Vector2 CustomArrowPivotRight{0.895f, -0.18f};

    static Vector2 PivotOf(HintPivot pivot);

    /// A delay above 0 hides it again after so many seconds.
    void ShowPopupBubbleHint(const std::string& textKey, Ref<UiRect> target, HintPivot pivot, HintAnchor anchor,
                             std::optional<Padding> padding = {}, float delay = 0);
    void HidePopupBubbleHint();
    void ShowSwipeScreenHint(HintPivot pivot, HintAnchor anchor, std::optional<Padding> padding = {});
    void HideSwipeScreenHint();

    bool IsBubbleShown() const;
    Ref<UiRect> BubbleRect() const { return popupHintRectTransform; }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnOrientationChanged();
    void UpdatePopupBottomAnchor(HintPivot pivot);
    /// Moves a bubble that would leave the safe area into it, with its arrow where it was.
    void KeepBubbleOnScreen();
    /// Hangs a bubble that would cover its target below it, its arrow up at the target.
    void HangBelow(const Rect& aim);
    /// Shows the up arrow under the middle of a target above the bubble.
    void PointUpAt(const Rect& aim);
    void KeepClear();
    Task<> SetTarget(Ref<UiRect> hint, HintElementProperties properties);
    Task<> ShowPopupBubbleRoutine(std::string textKey, float delay);
    Task<> HidePopupBubbleRoutine();
    Task<> ShowSwipeRoutine();
    Task<> HideSwipeRoutine();
    Task<> Fade(Ref<CanvasGroup> group, float to);

    Ref<CanvasGroup> popupBubbleCanvasGroup;
    Ref<CanvasGroup> swipeScreenHintCanvasGroup;
    Ref<UiRect> popupHintRectTransform;
    Ref<UiRect> popupHintBottomArrowRectTransform;
    Ref<UiRect> popupHintBottomDefaultRectTransform;
    Ref<UiRect> popupHintTopArrow;  ///< Shown when the bubble hangs below its target, under the target's middle.
    Ref<UiRect> keepClearOf;        ///< A control that the bubble is moved off, up or down, when it would cover it.
    Ref<TextLabel> popupHintText;
    Ref<UiRect> swipeScreenHintTransform;

    Padding defaultPadding{50, 50, 50, 50};
    Vector2 arrowPlace;
    Vector2 topArrowPlace;
    TaskHandle hideShowTween;
    TaskHandle bubbleTask;
    TaskHandle swipeTask;
    TaskHandle swipeScreenHintTween;
    HintElementProperties popupBubbleHintProperties;
    HintElementProperties swipeScreenHintProperties;
};

}  // namespace tavrik
