#pragma once

#include <vector>

#include "engagement/tutorials/contextual_tutorials_enum.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Control;

/// A control that leads to a video lesson, with the marker that says it is unwatched.
struct ContextualTutorialUIElements {
    static void Describe(Fields<ContextualTutorialUIElements>& fields);

    ContextualTutorialsEnum tutorial = ContextualTutorialsEnum::Default;
    /// A help button, there to watch the lesson again: shown only once it is watched. Any other control opens the
    /// lesson beside its own work, until the lesson is watched.
    bool isPermanentTutorial = false;
    Ref<Control> tutorialSelectable;  ///< A button or a toggle; may be missing.
    Ref<SceneObject> tutorialIcon;    ///< The marker; may be missing.
    Handler<> OnButtonClickedAction;
};

/// Makes controls of a screen the entry points of their video lessons. In Studio it does nothing.
class ContextualTutorialsHandler : public Component {
public:
    static void Describe(Fields<ContextualTutorialsHandler>& fields);

    void InitializeContextualTutorialUIElements();
    static void SetupContextualTutorialUIElements(ContextualTutorialUIElements& element, bool completed);
    static void SetupContextualTutorialSelectable(Control* selectable, bool completed, bool permanent,
                                                  const Handler<>& action);
    static void SetupContextualTutorialIcon(SceneObject* icon, bool completed, bool permanent);
    /// As a lesson's screen closes.
    void UpdateContextualTutorialUIElement(ContextualTutorialsEnum tutorial, bool completed);

    const std::vector<ContextualTutorialUIElements>& Elements() const { return contextualTutorialUIElements; }

private:
    void OnEnable() override;
    void OnDisable() override;
    bool IsOn() const;

    std::vector<ContextualTutorialUIElements> contextualTutorialUIElements;
};

}  // namespace tavrik
