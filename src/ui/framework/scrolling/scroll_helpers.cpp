/*
 * Small, separate components for scroll views and what surrounds them; none calls another, and
 * each keeps its own state. Some act on drag and scroll events, while others read the view's
 * position when they are called. Positions run from 1 at the top to 0 at the bottom, and from 0 at
 * the left to 1 at the right. Handlers that may be called many times in one scroll either repeat
 * their effect harmlessly, as with the hint, or compare with a stored state first, as with the
 * header.
 */
#include "ui/framework/scrolling/scroll_helpers.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "ui/framework/panels/panel_animation.h"

namespace tavrik {

TAVRIK_REGISTER(ScrollRectWithIndicator);
TAVRIK_REGISTER(ScrollRectEvents);
TAVRIK_REGISTER(ScrollRectRefresh);
TAVRIK_REGISTER(AutoHideScrollrectHeader);
TAVRIK_REGISTER(ScrollableInputField);
TAVRIK_REGISTER(ScrollAnchor);

void ScrollRectWithIndicator::Describe(Fields<ScrollRectWithIndicator>& fields) {
    fields.Base<ScrollView>();
    fields.Required("indicator", &ScrollRectWithIndicator::indicator);
}

// The hint returns at every enable, even if the user had scrolled it away before.
void ScrollRectWithIndicator::OnEnable() {
    indicator->SetActive(true);
}

void ScrollRectWithIndicator::OnBeginDrag(PointerEvent& event) {
    indicator->SetActive(false);
    // The override hides the hint only; the dragging itself is still the base's work and would be
    // lost without this call.
    ScrollView::OnBeginDrag(event);
}

void ScrollRectWithIndicator::OnScroll(PointerEvent& event) {
    indicator->SetActive(false);
    ScrollView::OnScroll(event);
}

void ScrollRectEvents::Describe(Fields<ScrollRectEvents>& fields) {
    fields.Add("onReachedVerticalEnd", &ScrollRectEvents::onReachedVerticalEnd);
    fields.Add("onReachedHorizontalEnd", &ScrollRectEvents::onReachedHorizontalEnd);
    fields.Method("CheckReachedVerticalEnd", &ScrollRectEvents::CheckReachedVerticalEnd);
    fields.Method("CheckReachedHorizontalEnd", &ScrollRectEvents::CheckReachedHorizontalEnd);
}

// Fires at each call while the view is at or past the bottom, not just on arrival, so listeners
// must bear repeats.
void ScrollRectEvents::CheckReachedVerticalEnd() {
    if (GetComponent<ScrollView>()->VerticalPosition() <= 0) {
        onReachedVerticalEnd();
    }
}

void ScrollRectEvents::CheckReachedHorizontalEnd() {
    // The horizontal scale ends at 1, so the comparison is the other way round from the vertical
    // one.
    if (GetComponent<ScrollView>()->HorizontalPosition() >= 1) {
        onReachedHorizontalEnd();
    }
}

void ScrollRectRefresh::Describe(Fields<ScrollRectRefresh>& fields) {
    fields.Required("refreshIcon", &ScrollRectRefresh::refreshIcon);
    fields.Add("pullDistanceRequiredRefresh", &ScrollRectRefresh::pullDistanceRequiredRefresh);
    fields.Add("refreshReadyColor", &ScrollRectRefresh::refreshReadyColor);
    fields.Add("refreshDefaultColor", &ScrollRectRefresh::refreshDefaultColor);
    fields.Add("refreshEvent", &ScrollRectRefresh::refreshEvent);
}

void ScrollRectRefresh::OnDrag(PointerEvent&) {
    // Without a touch, as when dragging with a mouse, the pull is not followed. The offset's sign
    // is turned so that pulling the content down gives a positive distance.
    if (Input::TouchCount() > 0) {
        OnPull(-GetComponent<ScrollView>()->Offset().y);
    }
}

void ScrollRectRefresh::OnPull(float distance) {
    constexpr float ReadyShare = 0.95f;
    // A pull of 150 out of 300 gives 0.5: the icon is half size, half opaque, turned by half a
    // circle and in the default colour. Clamping makes a negative pull count as 0, which hides the
    // icon.
    const float share = Clamp01(distance / pullDistanceRequiredRefresh);
    readyToRefresh = share >= ReadyShare;
    refreshIcon->SetEnabled(share > 0);
    refreshIcon->color = (readyToRefresh ? refreshReadyColor : refreshDefaultColor).WithAlpha(share);
    refreshIcon->transform->SetLocalEulerAngles({0, 0, -360 * share});
    refreshIcon->transform->SetLocalScale(Vector3::One * share);
}

void ScrollRectRefresh::OnEndDrag(PointerEvent&) {
    // OnPull(0) clears readyToRefresh, so its value is saved first. The icon is already hidden
    // when listeners run, and pulling back before letting go cancels the refresh.
    const bool wasReady = readyToRefresh;
    OnPull(0);
    if (wasReady) {
        refreshEvent();
    }
}

void AutoHideScrollrectHeader::Describe(Fields<AutoHideScrollrectHeader>& fields) {
    fields.Required("scrollRect", &AutoHideScrollrectHeader::scrollRect);
    fields.Required("viewportRectTransform", &AutoHideScrollrectHeader::viewportRectTransform);
    fields.Add("scrollbarRectTransform", &AutoHideScrollrectHeader::scrollbarRectTransform);
    fields.Required("panelAnimation", &AutoHideScrollrectHeader::panelAnimation);
    fields.Add("headerPadding", &AutoHideScrollrectHeader::headerPadding);
}

void AutoHideScrollrectHeader::OnEnable() {
    scrollRect->onValueChanged.Add(this, &AutoHideScrollrectHeader::OnScroll);
}

void AutoHideScrollrectHeader::OnDisable() {
    // The view may be gone already when this component is disabled.
    if (scrollRect) {
        scrollRect->onValueChanged.RemoveAll(this);
    }
}

void AutoHideScrollrectHeader::OnScroll(Vector2 position) {
    constexpr float EndZone = 0.1f;
    constexpr float LeastSpeed = 5;
    // The position is stored at every call, even one that changes nothing, so each comparison is
    // with the event just before.
    const float before = std::exchange(lastPosition, position.y);
    // Movement in the outer tenth at either end leaves the header as it is. In between, going from
    // 0.6 to 0.55 fast enough hides it, and going back up shows it.
    const bool isMidway = position.y > EndZone && position.y < 1 - EndZone;
    if (isMidway && position.y != before && std::abs(scrollRect->velocity.y) > LeastSpeed) {
        SetHeaderHidden(position.y < before);
    }
}

void AutoHideScrollrectHeader::SetHeaderHidden(bool hidden) {
    // Scroll events come in streams; returning when the state is unchanged keeps the animation
    // from starting again at each one.
    if (std::exchange(isHidden, hidden) == hidden) {
        return;
    }
    // A resize left running from hiding would go on shrinking the room that showing has just
    // restored.
    resize.Stop();
    if (hidden) {
        panelAnimation->HideAnimation();
        // The room closes over the same time as the header's animation, whereas showing gives the
        // full room back at once.
        resize = Tween(this, {.seconds = panelAnimation->Duration(), .ease = Ease::Linear},
                       [this](float t) { SetTopRoom(Lerp(headerPadding, 0, t)); });
    } else {
        panelAnimation->ShowAnimation();
        SetTopRoom(headerPadding);
    }
}

void AutoHideScrollrectHeader::SetTopRoom(float room) {
    for (UiRect* rect : {viewportRectTransform, scrollbarRectTransform}) {
        if (rect) {
            Insets margin = rect->Margin();
            // The fraction is cut off while tweening, so 194.7 becomes 194.
            margin.top = std::trunc(room);
            rect->SetMargin(margin);
        }
    }
}

void ScrollableInputField::OnWake() {
    activateInputButton = GetComponentInChildren<Button>(Include::Inactive);
    activateInputButton->onClick.Add(this, [this] { SetEditing(true); });
    GetComponent<InputField>()->onEndEdit.Add(this, [this] { SetEditing(false); });
    SetEditing(false);
}

// Either the button or the field is on, never both. The field is enabled before it is activated,
// so one click on the button is enough to start typing.
void ScrollableInputField::SetEditing(bool editing) {
    InputField& field = *GetComponent<InputField>();
    activateInputButton->sceneObject->SetActive(!editing);
    field.SetEnabled(editing);
    if (editing) {
        field.Activate();
    }
}

}  // namespace tavrik
