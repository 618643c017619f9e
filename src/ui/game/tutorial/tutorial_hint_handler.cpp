/*
 * Places and fades two tutorial hints: a text bubble that can point at a target, and a hand that
 * swings sideways. Showing or hiding either one starts a coroutine that first waits for the
 * running fade, held in the one tween handle that both hints share, so fades follow one another.
 * The bubble is first pinned to its target or to the safe area at the end of the frame, then
 * corrected in screen pixels: pushed inside the safe area, hung below a target that it covers, and
 * moved off a control. The stored properties of both hints let a change of orientation place them
 * again.
 */
#include "ui/game/tutorial/tutorial_hint_handler.h"

#include <algorithm>

#include "catalogue/localization/main_localization_service.h"
#include "engine/animation/tween.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

TAVRIK_REGISTER(TutorialHintHandler);

namespace {

/// Kept between the bubble and the screen's edges, in pixels.
constexpr float ScreenMargin = 8;
/// Half the widest pulse of the cut-out's frame, and a little more.
constexpr float FrameClearance = 36;
/// The least distance of the up arrow from the bubble's ends, in the bubble's own units.
constexpr float TopArrowInset = 24;
/// Kept between the bubble and a control that it keeps clear of, in pixels.
constexpr float ClearGap = 8;

/// How far a span must move to lie within the area's, its margin kept; nothing when it is too long for it.
float ShiftInside(float low, float length, float areaLow, float areaLength) {
    // Guards the clamp, whose lower bound must not exceed its upper one. In an area from 0 to 400,
    // a span of 200 at 350 is clamped to 192, which gives a shift of -158.
    if (length > areaLength - 2 * ScreenMargin) {
        return 0.0f;
    }
    return std::clamp(low, areaLow + ScreenMargin, areaLow + areaLength - ScreenMargin - length) - low;
}

}  // namespace

void TutorialHintHandler::Describe(Fields<TutorialHintHandler>& fields) {
    fields.Required("popupBubbleCanvasGroup", &TutorialHintHandler::popupBubbleCanvasGroup);
    fields.Required("swipeScreenHintCanvasGroup", &TutorialHintHandler::swipeScreenHintCanvasGroup);
    fields.Required("popupHintRectTransform", &TutorialHintHandler::popupHintRectTransform);
    fields.Required("popupHintBottomArrowRectTransform", &TutorialHintHandler::popupHintBottomArrowRectTransform);
    fields.Required("popupHintBottomDefaultRectTransform", &TutorialHintHandler::popupHintBottomDefaultRectTransform);
    // These two may be absent, so the code tests them before use; the required ones are used
    // without a test.
    fields.Add("popupHintTopArrow", &TutorialHintHandler::popupHintTopArrow);
    fields.Add("keepClearOf", &TutorialHintHandler::keepClearOf);
    fields.Required("popupHintText", &TutorialHintHandler::popupHintText);
    fields.Required("swipeScreenHintTransform", &TutorialHintHandler::swipeScreenHintTransform);
}

// Reads the enumeration as a grid of three columns, row by row from the top, so the order of its
// values matters. Value 5 is column 2, row 1, which gives the pivot (1, 0.5).
Vector2 TutorialHintHandler::PivotOf(HintPivot pivot) {
    const int column = static_cast<int>(pivot) % 3;
    const int row = static_cast<int>(pivot) / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

// The pivot and the arrow places are noted before any placement changes them, since later
// placements start from these values.
void TutorialHintHandler::OnWake() {
    popupBubbleHintProperties.DefaultPivot = popupHintRectTransform->Pivot();
    arrowPlace = popupHintBottomArrowRectTransform->AnchoredPosition();
    if (popupHintTopArrow) {
        topArrowPlace = popupHintTopArrow->AnchoredPosition();
        popupHintTopArrow->sceneObject->SetActive(false);
    }
    popupBubbleCanvasGroup->alpha = 0;
    swipeScreenHintCanvasGroup->alpha = 0;
    swipeScreenHintTransform->sceneObject->SetActive(false);
    OrientationHandler::Instance().Changed.Add(this, &TutorialHintHandler::OnOrientationChanged);
}

void TutorialHintHandler::OnDestroy() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void TutorialHintHandler::OnDisable() {
    hideShowTween.Stop();
    bubbleTask.Stop();
    swipeTask.Stop();
    swipeScreenHintTween.Stop();
}

// Already true while the bubble fades in and still true until its fade-out ends, but false while a
// show waits for an earlier fade.
bool TutorialHintHandler::IsBubbleShown() const {
    return popupBubbleCanvasGroup->alpha > 0;
}

void TutorialHintHandler::ShowPopupBubbleHint(const std::string& textKey, Ref<UiRect> target, HintPivot pivot,
                                              HintAnchor anchor, std::optional<Padding> padding, float delay) {
    popupBubbleHintProperties.Target = target;
    popupBubbleHintProperties.Pivot = pivot;
    popupBubbleHintProperties.TargetAnchor = anchor;
    popupBubbleHintProperties.Padding = padding;
    bubbleTask = ShowPopupBubbleRoutine(textKey, delay);
}

// The key is taken by value because the coroutine reads it after a wait, when the caller's string
// may be gone.
Task<> TutorialHintHandler::ShowPopupBubbleRoutine(std::string textKey, float delay) {
    co_await Until([this] { return hideShowTween.IsDone(); });
    UpdatePopupBottomAnchor(popupBubbleHintProperties.Pivot);
    popupHintText->SetText(Localize(textKey));
    // The new text can change the bubble's size, which the placement measures.
    UiRect::LayOutNow();
    KeepRunning(SetTarget(popupHintRectTransform, popupBubbleHintProperties));
    hideShowTween = Fade(popupBubbleCanvasGroup, 1);
    // A delay of zero or less leaves the bubble up until it is hidden by a call. A delay shorter
    // than the fade does not cut it off, as the hiding waits for the fade to end.
    if (delay > 0) {
        co_await Seconds(delay);
        HidePopupBubbleHint();
    }
}

void TutorialHintHandler::HidePopupBubbleHint() {
    bubbleTask = HidePopupBubbleRoutine();
}

Task<> TutorialHintHandler::HidePopupBubbleRoutine() {
    co_await Until([this] { return hideShowTween.IsDone(); });
    hideShowTween = Fade(popupBubbleCanvasGroup, 0);
}

// One arrow serves both bottom corners, mirrored by a negative x scale for the left one. Other
// pivots show the plain bottom edge and put back the pivot noted on waking.
void TutorialHintHandler::UpdatePopupBottomAnchor(HintPivot pivot) {
    if (popupHintTopArrow) {
        popupHintTopArrow->sceneObject->SetActive(false);
    }
    const bool arrow = pivot == HintPivot::BottomRight || pivot == HintPivot::BottomLeft;
    popupHintBottomDefaultRectTransform->sceneObject->SetActive(!arrow);
    popupHintBottomArrowRectTransform->sceneObject->SetActive(arrow);
    if (arrow) {
        popupHintBottomArrowRectTransform->transform->SetLocalScale(
            {pivot == HintPivot::BottomRight ? 1.0f : -1.0f, 1, 1});
    } else {
        popupHintRectTransform->SetPivot(popupBubbleHintProperties.DefaultPivot);
    }
}

// The properties are a copy, so a later show that overwrites the stored ones does not alter a
// placement already waiting for the end of the frame. The hint is tested after that wait because
// it may be gone by then.
Task<> TutorialHintHandler::SetTarget(Ref<UiRect> hint, HintElementProperties properties) {
    co_await EndOfFrame();
    if (!hint) {
        co_return;
    }
    const Padding padding = properties.Padding.value_or(defaultPadding);
    if (properties.Target) {
        Vector2 pivot = PivotOf(properties.Pivot);
        if (properties.Pivot == HintPivot::BottomRight) {
            pivot = CustomArrowPivotRight;
        } else if (properties.Pivot == HintPivot::BottomLeft) {
            pivot = CustomArrowPivotLeft;
        }
        RectTransformPositionUtility::SetAnchoredPositionFromTarget(*hint, *properties.Target, pivot,
                                                                    properties.TargetAnchor, padding);
    } else {
        // The cast needs both enumerations to number their positions alike.
        RectTransformPositionUtility::SetPositionInSafeArea(*hint, static_cast<PivotAlignment>(properties.Pivot),
                                                            properties.TargetAnchor, padding);
    }
    if (hint == popupHintRectTransform) {
        KeepBubbleOnScreen();
    }
}

void TutorialHintHandler::KeepBubbleOnScreen() {
    UiRect& bubble = *popupHintRectTransform;
    const HintPivot pivot = popupBubbleHintProperties.Pivot;
    // Set again here because an earlier placement may have hung the bubble below its target and
    // hidden this arrow, and a change of orientation comes here without UpdatePopupBottomAnchor.
    popupHintBottomArrowRectTransform->sceneObject->SetActive(pivot == HintPivot::BottomRight ||
                                                              pivot == HintPivot::BottomLeft);
    const Rect area = Screen::SafeArea(), placed = bubble.ScreenRect();
    const Vector2 shift{ShiftInside(placed.x, placed.width, area.x, area.width),
                        ShiftInside(placed.y, placed.height, area.y, area.height)};
    bubble.transform->SetPosition(bubble.transform->Position() + Vector3{shift.x, shift.y, 0});
    // The arrow keeps pointing where it was pinned.
    const float scale = bubble.Width() > 0 ? placed.width / bubble.Width() : 1;
    // The shift is in pixels, the arrow's offset in the bubble's units. A bubble 300 units wide
    // and drawn 600 pixels wide has a scale of 2, so a shift of -40 pixels moves the arrow 20
    // units to the right. Counting from the noted place keeps repeated placements from adding up.
    popupHintBottomArrowRectTransform->SetAnchoredPosition(arrowPlace - Vector2{shift.x / scale, 0});
    if (popupHintTopArrow) {
        popupHintTopArrow->sceneObject->SetActive(false);
    }
    // A target at the top leaves no room above it, and the bubble pushed down would cover it: it hangs below the
    // target then, clear of the pulsing frame.
    if (const Ref<UiRect> target = popupBubbleHintProperties.Target) {
        const Rect aim = target->ScreenRect();
        if (bubble.ScreenRect().Overlaps(aim)) {
            HangBelow(aim);
        } else if (bubble.ScreenRect().Max().y <= aim.y) {
            PointUpAt(aim);
        }
    }
    // Comes last, as it must judge the bubble's final place. It moves the bubble only up or down,
    // so the arrows keep their sideways aim.
    KeepClear();
}

void TutorialHintHandler::HangBelow(const Rect& aim) {
    UiRect& bubble = *popupHintRectTransform;
    const Rect moved = bubble.ScreenRect(), area = Screen::SafeArea();
    // Centred under the target as far as the screen lets it, so that its arrow can stand under the target's middle.
    const float centred = aim.Center().x - moved.width / 2;
    const float across = centred - moved.x + ShiftInside(centred, moved.width, area.x, area.width);
    // Screen y grows upwards. For a target whose lower edge is at 700 and a bubble 100 high, the
    // bubble's lower edge goes to 564 and its top to 664, which is 36 below the target.
    const float drop = aim.y - FrameClearance - moved.height - moved.y;
    bubble.transform->SetPosition(bubble.transform->Position() + Vector3{across, drop, 0});
    popupHintBottomArrowRectTransform->sceneObject->SetActive(false);
    PointUpAt(aim);
}

// Call it once the bubble has its final sideways place, because the arrow's offset is measured
// from the bubble's left edge as it stands now.
void TutorialHintHandler::PointUpAt(const Rect& aim) {
    if (!popupHintTopArrow) {
        return;
    }
    // Without an arrow, a bubble below its target would read as the label of whatever it lies over.
    UiRect& bubble = *popupHintRectTransform;
    const Rect moved = bubble.ScreenRect();
    const float scale = bubble.Width() > 0 ? moved.width / bubble.Width() : 1;
    const float under = (aim.Center().x - moved.x) / scale;
    // Capped at half the width so that the clamp's bounds stay in order: a bubble 40 units wide
    // gets an inset of 20 and its arrow in the middle. In one 300 wide, a target 10 units from the
    // left edge puts the arrow at 24.
    const float inset = std::min(TopArrowInset, bubble.Width() / 2);
    popupHintTopArrow->SetAnchoredPosition({std::clamp(under, inset, bubble.Width() - inset), topArrowPlace.y});
    popupHintTopArrow->sceneObject->SetActive(true);
}

void TutorialHintHandler::KeepClear() {
    if (!keepClearOf || !keepClearOf->sceneObject->IsActiveInHierarchy()) {
        return;
    }
    UiRect& bubble = *popupHintRectTransform;
    const Rect placed = bubble.ScreenRect(), control = keepClearOf->ScreenRect();
    if (!placed.Overlaps(control)) {
        return;
    }
    // Away from the side that it mostly stands on, so that it moves least and keeps on the side of its target.
    const float shift = placed.Center().y >= control.Center().y ? control.Max().y + ClearGap - placed.y
                                                                : control.y - ClearGap - placed.Max().y;
    // With the control from 100 to 160 and the bubble from 140 to 240, the bubble's centre is the
    // higher one, so it moves up by 28 and starts at 168.
    bubble.transform->SetPosition(bubble.transform->Position() + Vector3{0, shift, 0});
}

void TutorialHintHandler::ShowSwipeScreenHint(HintPivot pivot, HintAnchor anchor, std::optional<Padding> padding) {
    // No target is named, so SetTarget places the hand within the safe area.
    swipeScreenHintProperties = {.Pivot = pivot, .TargetAnchor = anchor, .Padding = padding};
    swipeTask = ShowSwipeRoutine();
}

Task<> TutorialHintHandler::ShowSwipeRoutine() {
    co_await Until([this] { return hideShowTween.IsDone(); });
    // Awaited, unlike the bubble's placement, because the position it sets is read below as the
    // start of the swing.
    co_await SetTarget(swipeScreenHintTransform, swipeScreenHintProperties);
    swipeScreenHintTransform->sceneObject->SetActive(true);
    const Vector2 start = swipeScreenHintTransform->AnchoredPosition();
    swipeScreenHintTween.Stop();
    swipeScreenHintTween =
        Tween(this, {.seconds = SwipeScreenHintTweenDuration, .ease = Ease::InOutSine, .repeat = TweenRepeat::PingPong},
              [hand = swipeScreenHintTransform, start](float t) {
                  hand->SetAnchoredPosition({start.x + SwipeScreenHintTweenDistance * t, start.y});
              });
    hideShowTween = Fade(swipeScreenHintCanvasGroup, 1);
}

void TutorialHintHandler::HideSwipeScreenHint() {
    swipeTask = HideSwipeRoutine();
}

Task<> TutorialHintHandler::HideSwipeRoutine() {
    co_await Until([this] { return hideShowTween.IsDone(); });
    hideShowTween = Fade(swipeScreenHintCanvasGroup, 0);
    // The hand keeps swinging until it has faded out; switching it off sooner would make it vanish
    // at once.
    co_await Until([this] { return hideShowTween.IsDone(); });
    swipeScreenHintTween.Stop();
    swipeScreenHintTransform->sceneObject->SetActive(false);
}

// A hint at zero alpha is skipped, since showing it places it anew.
void TutorialHintHandler::OnOrientationChanged() {
    if (popupBubbleCanvasGroup->alpha > 0) {
        KeepRunning(SetTarget(popupHintRectTransform, popupBubbleHintProperties));
    }
    if (swipeScreenHintCanvasGroup->alpha > 0) {
        KeepRunning(SetTarget(swipeScreenHintTransform, swipeScreenHintProperties));
    }
}

// Starts from the present alpha: from 0.4 to 1, the halfway value is 0.7. The duration is the same
// for any distance, so even a fade to the alpha already reached holds up the next one.
Task<> TutorialHintHandler::Fade(Ref<CanvasGroup> group, float to) {
    const float from = group->alpha;
    co_await Tween(this, {.seconds = AnimationDuration, .ease = Ease::InOutCubic, .time = TimeBase::Real},
                   [group, from, to](float t) { group->alpha = from + (to - from) * t; });
}

}  // namespace tavrik
