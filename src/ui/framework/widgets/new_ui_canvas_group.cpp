/*
 * Fades a widget by driving the alpha of a CanvasGroup from a coroutine. Both directions share one
 * counter, from 0 for faded out to 1 for opaque, and one task handle, so starting a fade stops the
 * running one and carries on from its position. A callback is taken when its fade starts and runs
 * as the last step.
 */
#include "ui/framework/widgets/new_ui_canvas_group.h"

#include "core/timing/routines.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"

namespace tavrik {

TAVRIK_REGISTER(NewUICanvasGroup);
TAVRIK_REGISTER(Panel);

void NewUICanvasGroup::Describe(Fields<NewUICanvasGroup>& fields) {
    fields.Base<NewUIRect>();
    fields.Add("canvasGroup", &NewUICanvasGroup::canvasGroup);
    fields.Add("maxAlpha", &NewUICanvasGroup::maxAlpha);
    fields.Add("minAlpha", &NewUICanvasGroup::minAlpha);
    fields.Add("fadeSpeed", &NewUICanvasGroup::fadeSpeed);
    fields.Method("Fade", &NewUICanvasGroup::Fade);
    fields.Method("FadeOutAndHide", &NewUICanvasGroup::FadeOutAndHide);
    fields.Method("FadeInAndShow", &NewUICanvasGroup::FadeInAndShow);
}

CanvasGroup& NewUICanvasGroup::Group() {
    if (!canvasGroup) {
        // Found or added on first use and then kept, so a layout needn't bind one.
        canvasGroup = sceneObject->GetOrAddComponent<CanvasGroup>();
    }
    return *canvasGroup;
}

void NewUICanvasGroup::FadeIn(float) {
    if (!sceneObject->IsActiveInHierarchy()) {
        // An inactive widget may still have an old alpha; clearing it before Show avoids a flash
        // at that opacity.
        SetAlpha(0);
    }
    Show();
    // The old fade must stop before the new routine is created, since both would move the same
    // counter.
    fadeRoutine.Stop();
    StartFade(FadeInRoutine(1));
}

void NewUICanvasGroup::FadeOut(float targetAlpha) {
    fadeRoutine.Stop();
    StartFade(FadeOutRoutine(targetAlpha));
}

void NewUICanvasGroup::StartFade(Task<> fade) {
    // One that ended at once may have started the next from its callback.
    if (fade.IsRunning()) {
        fadeRoutine = Routines::StartRoutine(std::move(fade));
    }
}

void NewUICanvasGroup::Fade(bool onOff) {
    if (onOff) {
        FadeIn();
    } else {
        FadeOut();
    }
}

void NewUICanvasGroup::FadeOutAndHide() {
    fadeRoutine.Stop();
    SetAlpha(0);
    sceneObject->SetActive(false);
}

void NewUICanvasGroup::FadeInAndShow() {
    fadeRoutine.Stop();
    sceneObject->SetActive(true);
    SetAlpha(1);
}

void NewUICanvasGroup::SetAlpha(float value) {
    Group().alpha = value;
}

void NewUICanvasGroup::BlockRaycasts(bool block) {
    Group().blocksPointer = block;
}

void NewUICanvasGroup::ResetAllRoutines() {
    fadeCounter = 0;
    StopAllRoutines();
}

Task<> NewUICanvasGroup::FadeInRoutine(float targetAlpha) {
    Clock::SetTimeScale(1);
    // Taking the callback out here makes it run once, and leaves one that is set during this fade
    // for the next.
    const Handler<> done = std::exchange(fadeInCallback, nullptr);
    fadeComplete = false;
    while (fadeCounter < 1) {
        SetAlpha(Lerp(0, targetAlpha, fadeCounter));
        // With 0.1 seconds for a whole fade, a frame of 0.02 adds 0.2. A fade-in that takes over
        // at 0.4 thus needs only 0.06 seconds more.
        fadeCounter += Clock::DeltaTime() / fadeSpeed;
        co_await NextFrame();
    }
    fadeCounter = 1;
    fadeComplete = true;
    SetAlpha(targetAlpha);
    done();
}

Task<> NewUICanvasGroup::FadeOutRoutine(float targetAlpha) {
    Clock::SetTimeScale(1);
    const Handler<> done = std::exchange(callback, nullptr);
    fadeComplete = false;
    while (fadeCounter > 0) {
        // The counter spans the range from the target to 1: for a target of 0.5 and a counter of
        // 0.4 the alpha is 0.7.
        SetAlpha(Lerp(targetAlpha, 1, fadeCounter));
        fadeCounter -= Clock::DeltaTime() / fadeSpeed;
        co_await NextFrame();
    }
    fadeCounter = 0;
    SetAlpha(targetAlpha);
    // Only a fade to nothing hides the widget; a dimmed one stays shown.
    if (targetAlpha <= 0) {
        Hide();
    }
    fadeComplete = true;
    // Comes last, so that the callback finds the final state and can start another fade without
    // this one overwriting it.
    done();
}

}  // namespace tavrik
