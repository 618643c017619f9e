/*
 * Moves a panel through the states Inactive, Transition and Active. Show and Hide check the state,
 * stop whichever show or hide routine is running, and start the virtual ShowRoutine or
 * HideRoutine, which sets the next state. The base versions do so without waiting; AnimatedPanel
 * stays in Transition while its animation plays. TransitionScreen and BackRoutine form a second
 * path: a clip puts the panel into Transition, and BackRoutine hides it when the clip has ended.
 */
#include "ui/framework/panels/ui_panel.h"

#include <algorithm>

#include "core/facades/tavrik_screens.h"
#include "core/timing/routines.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/panels/panel_animation.h"
#include "ui/framework/panels/transitions.h"

namespace tavrik {

namespace {

// TransitionScreen looks names up here by content. A name in neither table still plays its clip
// but leaves the canvas group alone.
constexpr std::string_view EnteringTransitions[] = {
    Transitions::InRight,        Transitions::InLeft,         Transitions::InBottom,
    Transitions::InTop,          Transitions::InCenter,       Transitions::InSearch,
    Transitions::InSearchStudio, Transitions::StartupLoading, Transitions::PopupIn};
constexpr std::string_view LeavingTransitions[] = {Transitions::OutRight,  Transitions::OutLeft,
                                                   Transitions::OutBottom, Transitions::OutTop,
                                                   Transitions::OutCenter, Transitions::PopupOut};

}  // namespace

TAVRIK_REGISTER(UIPanel);
TAVRIK_REGISTER(AnimatedPanel);

void UIPanel::Describe(Fields<UIPanel>& fields) {
    fields.Add("Name", &UIPanel::Name);
    fields.Add("transition", &UIPanel::transition);
    fields.Method("Hide", &UIPanel::Hide);
    fields.Method("Back", &UIPanel::Back);
    fields.Method("Reload", &UIPanel::Reload);
}

void UIPanel::Show(UiData data, Handler<> onHide, UIPanel* previous) {
    // A panel in Transition passes this check, so a Show can overtake a Hide that is still
    // animating.
    if (IsActive()) {
        return;
    }
    UIData = data;
    if (previous) {
        previousPanel = previous;
    }
    RegisterOnHideCallback(onHide);
    OnShow(data);
    sceneObject->SetActive(true);
    // Otherwise a hide routine still waiting for its animation would go on to deactivate the
    // object just shown.
    StopRoutines();
    CachedShowRoutine = Routines::StartRoutine(ShowRoutine());
}

void UIPanel::Hide() {
    if (IsInactive()) {
        return;
    }
    StopRoutines();
    CachedHideRoutine = Routines::StartRoutine(HideRoutine());
    // The actions are emptied as they run, so a second Hide during the transition restarts the
    // routine without running them again.
    InvokeAndResetOnHideCallback();
}

void UIPanel::StopRoutines() {
    CachedShowRoutine.Stop();
    CachedHideRoutine.Stop();
}

void UIPanel::Back() {
    Routines::StartRoutine(BackRoutine());
}

void UIPanel::Reload() {
    Routines::StartRoutine(ReloadRoutine());
}

Task<> UIPanel::Load() {
    return OnLoad();
}

void UIPanel::TransitionScreen(std::string_view name) {
    const auto group = GetComponent<CanvasGroup>();
    const bool enters = std::ranges::count(EnteringTransitions, name) > 0;
    // A panel that has left may stay active, and must not lie in the pointer's way.
    if (group && (enters || std::ranges::count(LeavingTransitions, name) > 0)) {
        group->alpha = enters ? 1 : 0;
        group->interactable = enters;
        group->blocksPointer = enters;
    }
    if (transition) {
        state = PanelStates::Transition;
        transition->Play(name);
    }
}

Task<> UIPanel::TransitionEnd() {
    co_await Until([this] { return !transition || !transition->IsPlaying(); });
}

void UIPanel::RegisterOnHideCallback(const Handler<>& action) {
    if (action) {
        OnHideCallback.Add(action);
    }
}

void UIPanel::InvokeAndResetOnHideCallback() {
    // An action may open the panel again, and so register the next ones.
    const Event<> actions = std::exchange(OnHideCallback, {});
    actions();
}

Ref<Canvas> UIPanel::GetCanvas() const {
    return GetComponent<Canvas>();
}

Task<> UIPanel::OnLoad() {
    co_return;
}

Task<> UIPanel::ShowRoutine() {
    state = PanelStates::Active;
    co_return;
}

Task<> UIPanel::HideRoutine() {
    // Set before the deactivation, so that code reacting to it already sees an inactive panel.
    state = PanelStates::Inactive;
    sceneObject->SetActive(false);
    co_return;
}

Task<> UIPanel::BackRoutine() {
    // A target from TavrikScreens takes precedence over the panel given to Show, and replaces it
    // for later calls too.
    if (const Ref<UIPanel> target = TavrikScreens::BackTarget()) {
        previousPanel = target;
    }
    if (previousPanel && previousPanel != this) {
        // Called without arguments, so the panel gets empty data but keeps its own previous panel.
        // If it is still active, nothing happens.
        previousPanel->Show();
    }
    if (!transition) {
        Hide();
        co_return;
    }
    co_await TransitionEnd();
    // Unless it was shown again meanwhile.
    if (IsInTransition()) {
        Hide();
    }
}

Task<> UIPanel::ReloadRoutine() {
    co_return;
}

void AnimatedPanel::Describe(Fields<AnimatedPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Add("panelAnimation", &AnimatedPanel::panelAnimation);
}

Task<> AnimatedPanel::ShowRoutine() {
    // The panel is neither active nor inactive during the animation, so both Show and Hide are
    // accepted and can cut the routine short.
    state = PanelStates::Transition;
    co_await AnimateIn();
    state = PanelStates::Active;
}

Task<> AnimatedPanel::HideRoutine() {
    state = PanelStates::Transition;
    co_await AnimateOut();
    // The base routine sets Inactive and deactivates the object, so it has to wait until the
    // animation has been seen.
    co_await UIPanel::HideRoutine();
}

Task<> AnimatedPanel::AnimateIn() {
    return FindAnimation() ? panelAnimation->ShowAnimation() : Task<>();
}

Task<> AnimatedPanel::AnimateOut() {
    return FindAnimation() ? panelAnimation->HideAnimation() : Task<>();
}

bool AnimatedPanel::FindAnimation() {
    if (!panelAnimation) {
        // The result is kept, so the search runs again only while the reference is empty.
        panelAnimation = GetComponentInChildren<PanelAnimation>(Include::Inactive);
    }
    return panelAnimation.IsAlive();
}

}  // namespace tavrik
