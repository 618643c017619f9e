/*
 * Animates and shows the tutorial's small screen elements: a pulsing image, an element tied to one
 * way of holding the device, a message that fades by itself and an instruction box in a corner.
 * Each component works on its own object and shares no state with the others. The pulse is
 * computed afresh every frame, the fade and the box's restart run as tasks, and the rest answers
 * to enabling, a turn of the device or a direct call.
 */
#include "ui/game/tutorial/tutorial_widgets.h"

#include <cmath>

#include "catalogue/localization/main_localization_service.h"
#include "core/timing/routines.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

TAVRIK_REGISTER(TutorialHighlight);
TAVRIK_REGISTER(TutorialOrientationAdapter);
TAVRIK_REGISTER(TimedModal);
TAVRIK_REGISTER(ExerciseBox);
TAVRIK_REGISTER(ToggleValue);
TAVRIK_REGISTER(TutorialButtonQuickFixer);

namespace {

/// The fade's pace: alpha a second.
constexpr float FadePerSecond = 5;
constexpr float ExerciseBoxMargin = 15;
constexpr float ExerciseBoxTopGap = 80;
constexpr float ExerciseBoxResetSeconds = 0.2f;

}  // namespace

void TutorialHighlight::Describe(Fields<TutorialHighlight>& fields) {
    fields.Add("scaleMultiplier", &TutorialHighlight::scaleMultiplier);
    fields.Add("frequency", &TutorialHighlight::frequency);
}

void TutorialHighlight::OnWake() {
    image = GetComponent<Image>();
    if (image) {
        color = image->color;
        // Starts unseen, so that the image doesn't stand in its full colour before the first
        // Update. From then on Update sets the alpha, whatever the layout gave.
        image->color.a = 0;
    }
    initialScale = transform->LocalScale();
}

void TutorialHighlight::Update() {
    // Shifts the sine from -1..1 to 0..1, to serve as both alpha and swell. At a frequency of 4
    // one round takes 2π/4, about 1.57 seconds.
    const float a = (std::sin(static_cast<float>(Clock::Now()) * frequency) + 1) / 2;
    if (image) {
        image->color = color;
        image->color.a = a;
    }
    // Counted from the scale at wake, so the swell can't pile up from frame to frame. It is added,
    // not multiplied: a scale of 2 with a multiplier of 0.05 moves between 2 and 2.05.
    transform->SetLocalScale(
        {initialScale.x + a * scaleMultiplier, initialScale.y + a * scaleMultiplier, initialScale.z});
}

void TutorialOrientationAdapter::Describe(Fields<TutorialOrientationAdapter>& fields) {
    fields.Add("isVertical", &TutorialOrientationAdapter::isVertical);
}

void TutorialOrientationAdapter::OnWake() {
    canvasGroup = GetComponent<CanvasGroup>();
    // The other methods use the group without a check, so one is added where the layout has none.
    if (!canvasGroup) {
        canvasGroup = sceneObject->AddComponent<CanvasGroup>();
    }
}

void TutorialOrientationAdapter::OnEnable() {
    OrientationHandler::Instance().Changed.Add(this, &TutorialOrientationAdapter::OnOrientationChanged);
    canvasGroup->interactable = canvasGroup->blocksPointer = false;
    canvasGroup->alpha = 0;
    SelfAdapt();
}

void TutorialOrientationAdapter::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void TutorialOrientationAdapter::OnOrientationChanged(ScreenOrientation) {
    SelfAdapt();
}

void TutorialOrientationAdapter::ToggleVisibility(bool visible) {
    // Only the alpha changes. Switching the object off instead would run OnDisable, and the next
    // turn of the device would go unheard.
    canvasGroup->alpha = visible ? 1.f : 0.f;
}

void TutorialOrientationAdapter::SelfAdapt() {
    // An empty optional equals none of the four values, so both flags are false and the element
    // stays hidden, whichever layout it is for.
    const std::optional<ScreenOrientation> orientation = OrientationHandler::Instance().CurrentOrientation;
    const bool upright =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const bool sideways =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    ToggleVisibility((upright && isVertical) || (sideways && !isVertical));
}

void TimedModal::Describe(Fields<TimedModal>& fields) {
    fields.Required("canvasGroup", &TimedModal::canvasGroup);
}

void TimedModal::OnEnable() {
    canvasGroup->alpha = 1;
    // A task left from an earlier enabling would go on fading the message that has just come back.
    hiding.Stop();
    hiding = HideRoutine();
}

Task<> TimedModal::HideRoutine() {
    co_await Seconds(1);
    co_await FadeRoutine();
}

Task<> TimedModal::FadeRoutine() {
    // The first frame only looks.
    while (canvasGroup->alpha > 0) {
        co_await NextFrame();
        // Held at 0, which ends the loop. At 60 frames a second each step takes off about 0.083,
        // so the fade needs some 12 frames.
        canvasGroup->alpha = std::max(0.f, canvasGroup->alpha - FadePerSecond * Clock::DeltaTime());
    }
    sceneObject->SetActive(false);
}

void ExerciseBox::Describe(Fields<ExerciseBox>& fields) {
    fields.Required("text", &ExerciseBox::text);
    fields.Required("icon", &ExerciseBox::icon);
    fields.Add("handIcons", &ExerciseBox::handIcons);
}

void ExerciseBox::Initialization() {
    DisplayHide(false);
    rectTransform = GetComponent<UiRect>();
}

void ExerciseBox::DisplayHide(bool on) {
    sceneObject->SetActive(on);
}

void ExerciseBox::SetAndShowTextAndIcon(const std::string& textKey, Sprite sprite, bool onTop) {
    if (textKey.empty()) {
        DisplayHide(false);
        return;
    }
    text->SetText(Localize(textKey));
    icon->sprite = std::move(sprite);
    DisplayHide(true);
    SetOnTop(onTop);
    Routines::StartRoutine(QuickReset());
}

void ExerciseBox::SetOnTop(bool onTop) {
    // Looked up here as well, for a box that is placed before Initialization has run.
    if (!rectTransform) {
        rectTransform = GetComponent<UiRect>();
    }
    // Anchors and pivot share one corner, so the position set below is that of the box's own
    // corner. On a screen 1080 high that is (15, 1000) at the top and (15, 15) at the bottom.
    const Vector2 corner = onTop ? Vector2{0, 1} : Vector2{0, 0};
    rectTransform->SetAnchors(corner, corner);
    rectTransform->SetPivot(corner);
    transform->SetPosition(onTop ? Vector3{ExerciseBoxMargin, Screen::Height() - ExerciseBoxTopGap, 0}
                                 : Vector3{ExerciseBoxMargin, ExerciseBoxMargin, 0});
}

Task<> ExerciseBox::QuickReset() {
    // Off and on again, so that its entrance plays once more.
    const Ref<SceneObject> box = sceneObject;
    box->SetActive(false);
    co_await Seconds(ExerciseBoxResetSeconds);
    // The local Ref lives in the task, so it can still be tested when the box was destroyed during
    // the wait.
    if (box) {
        box->SetActive(true);
    }
}

void ToggleValue::Describe(Fields<ToggleValue>& fields) {
    fields.Add("intValue", &ToggleValue::intValue);
}

}  // namespace tavrik
