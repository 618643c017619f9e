#pragma once

#include <string>
#include <string_view>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "ui/framework/panels/ui_data.h"

namespace tavrik {

class Canvas;
class ClipPlayer;
class PanelAnimation;

enum class PanelStates { Inactive, Transition, Active };

/// The base of every screen and popup. UiManager creates and opens most; one that stands in a scene is shown directly.
class UIPanel : public Component {
public:
    static void Describe(Fields<UIPanel>& fields);

    std::string Name;
    Event<> OnHideCallback;  ///< Raised by the next Hide, and then emptied.

    /// Ignored, with all its arguments, while the panel is active. Without a previous panel it keeps the one it had.
    void Show(UiData data = {}, Handler<> onHide = {}, UIPanel* previous = nullptr);
    /// Ignored while the panel is inactive. The on-hide actions run as the hide routine starts.
    void Hide();
    void Back();
    void Reload();
    Task<> Load();
    /// Plays one of the Transitions and enters that state, which the panel's routines must leave again. Without a clip
    /// player it only snaps the canvas group.
    void TransitionScreen(std::string_view name);
    /// Ends once no transition plays.
    Task<> TransitionEnd();
    void RegisterOnHideCallback(const Handler<>& action);
    void InvokeAndResetOnHideCallback();

    PanelStates PanelState() const { return state; }
    bool IsActive() const { return state == PanelStates::Active; }
    bool IsInactive() const { return state == PanelStates::Inactive; }
    bool IsInTransition() const { return state == PanelStates::Transition; }
    /// The one on its own object, if any.
    Ref<Canvas> GetCanvas() const;

    virtual bool ConsumesEscapeKey() const { return false; }
    virtual void ConsumeEscapeKey() {}

protected:
    /// Once, after UiManager has made the panel and before its IInit::Init.
    virtual Task<> OnLoad();
    /// In every Show, before the object is activated.
    virtual void OnShow(const UiData&) {}
    /// Must end in the state Active. Show and Hide stop each other's routines; deactivating the object does not.
    virtual Task<> ShowRoutine();
    /// Must end in the state Inactive, with the object deactivated.
    virtual Task<> HideRoutine();
    virtual Task<> BackRoutine();
    virtual Task<> ReloadRoutine();

    Ref<ClipPlayer> transition;
    PanelStates state = PanelStates::Inactive;
    Ref<UIPanel> previousPanel;
    UiData UIData;  ///< Of the last Show.
    TaskHandle CachedShowRoutine;
    TaskHandle CachedHideRoutine;

private:
    void StopRoutines();
};

/// A panel that is in transition while its PanelAnimation plays it in and out.
class AnimatedPanel : public UIPanel {
public:
    static void Describe(Fields<AnimatedPanel>& fields);

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    /// These end at once for a panel without an animation.
    Task<> AnimateIn();
    Task<> AnimateOut();

    Ref<PanelAnimation> panelAnimation;  ///< Unless it is bound, the first at or below the panel.

private:
    bool FindAnimation();
};

}  // namespace tavrik
