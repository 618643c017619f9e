/*
 * Drives a show or hide move frame by frame as one amount between 0 and 1, from which fade, slide
 * and scale are derived. ShowAnimation and HideAnimation both go through Start, which activates
 * the object, stops the running move and keeps the new one. Move then steps Place over the
 * duration and sets the final state. Hiding leaves the object active; deactivating it is up to the
 * caller, as in AnimatedPanel::HideRoutine.
 */
#include "ui/framework/panels/panel_animation.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"

namespace tavrik {

TAVRIK_REGISTER(PanelAnimation);

void PanelAnimation::Describe(Fields<PanelAnimation>& fields) {
    fields.Base<UiComponent>();
    fields.Requires<CanvasGroup>();
    fields.Add("startPosition", &PanelAnimation::startPosition);
    fields.Add("endPosition", &PanelAnimation::endPosition);
    fields.Add("startScale", &PanelAnimation::startScale);
    fields.Add("duration", &PanelAnimation::duration);
    fields.Add("animationCurve", &PanelAnimation::animationCurve);
    fields.Add("animateBackground", &PanelAnimation::animateBackground);
    fields.Add("backgroundCanvasGroup", &PanelAnimation::backgroundCanvasGroup);
    fields.Add("onShowComplete", &PanelAnimation::onShowComplete);
    fields.Add("onHideComplete", &PanelAnimation::onHideComplete);
    fields.Method("ShowAnimation", &PanelAnimation::ShowAnimation);
    fields.Method("HideAnimation", &PanelAnimation::HideAnimation);
}

Task<> PanelAnimation::ShowAnimation() {
    return Start(true);
}

Task<> PanelAnimation::HideAnimation() {
    return Start(false);
}

Task<> PanelAnimation::Start(bool shows) {
    sceneObject->SetActive(true);
    // Taken once, before the first move shifts the object; reading it again in mid-move would make
    // the offsets add up.
    if (!restingPosition) {
        restingPosition = GetRect().AnchoredPosition();
    }
    // Set as the move starts, so IsHidden is already false while the object is still fading in.
    isHidden = !shows;
    move.Stop();
    move = KeepRunning(Move(shows));
    return move;
}

Task<> PanelAnimation::Move(bool shows) {
    const Ref<CanvasGroup> groups[] = {GetComponent<CanvasGroup>(), backgroundCanvasGroup};
    // What is coming or going takes the pointer, so that no tap falls through it.
    for (CanvasGroup* group : groups) {
        if (group && shows) {
            group->interactable = true;
            group->blocksPointer = true;
        }
    }
    // With a duration of 0 the loop never runs, so nothing is divided by 0 and the move goes
    // straight to its end.
    for (float elapsed = 0; elapsed < duration; elapsed += Clock::UnscaledDeltaTime()) {
        const float progress = Clamp01(animationCurve.Evaluate(elapsed / duration));
        // Hiding runs the same curve from the other side: progress 0.25 gives amount 0.75.
        Place(shows ? progress : 1 - progress);
        co_await NextFrame();
    }
    Place(shows ? 1 : 0);
    // The background gets its final alpha even without animateBackground; it then changes in one
    // step at the end.
    for (CanvasGroup* group : groups) {
        if (group) {
            group->alpha = shows ? 1 : 0;
            group->interactable = shows;
            group->blocksPointer = shows;
        }
    }
    (shows ? onShowComplete : onHideComplete)();
}

void PanelAnimation::Place(float amount) {
    GetComponent<CanvasGroup>()->alpha = amount;
    if (animateBackground && backgroundCanvasGroup) {
        backgroundCanvasGroup->alpha = amount;
    }
    // Amount 0 is startPosition and 1 is endPosition, both relative to the resting place. For an
    // object 400 wide that goes from Left to Center, amount 0.25 puts it 300 to the left.
    GetRect().SetAnchoredPosition(*restingPosition + Lerp(PointOf(startPosition), PointOf(endPosition), amount));
    // A startScale of 1 leaves the object's own scale alone; 0.8 at amount 0.5 gives 0.9.
    if (startScale != 1) {
        transform->SetLocalScale(Vector3::One * Lerp(startScale, 1.0f, amount));
    }
}

Vector2 PanelAnimation::PointOf(Position position) const {
    const Vector2 size = GetRect().Size();
    switch (position) {
        case Position::Up:
            return {0, size.y};
        case Position::Down:
            return {0, -size.y};
        case Position::Left:
            return {-size.x, 0};
        case Position::Right:
            return {size.x, 0};
        case Position::Center:
            break;
    }
    return {};
}

}  // namespace tavrik
