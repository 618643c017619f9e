/*
 * Ties the controls of a screen to their video lessons for as long as the component is enabled.
 * Enabling looks up each element's lesson in the service, builds the element's click handler once,
 * and sets control and marker by whether the lesson is completed. A click passes the lesson's
 * record to the service together with a callback, and that callback brings the result to
 * UpdateContextualTutorialUIElement, which sets the element anew. The handler stored in the
 * element is what both adding and removing refer to, so it has to be kept between them.
 */
#include "ui/game/tutorial/contextual_tutorials_handler.h"

#include <algorithm>

#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/control.h"
#include "ui/framework/selection/selectable_listeners.h"

namespace tavrik {

TAVRIK_REGISTER(ContextualTutorialsHandler);

void ContextualTutorialUIElements::Describe(Fields<ContextualTutorialUIElements>& fields) {
    fields.Add("tutorial", &ContextualTutorialUIElements::tutorial);
    fields.Add("isPermanentTutorial", &ContextualTutorialUIElements::isPermanentTutorial);
    fields.Add("tutorialSelectable", &ContextualTutorialUIElements::tutorialSelectable);
    fields.Add("tutorialIcon", &ContextualTutorialUIElements::tutorialIcon);
}

void ContextualTutorialsHandler::Describe(Fields<ContextualTutorialsHandler>& fields) {
    fields.Add("contextualTutorialUIElements", &ContextualTutorialsHandler::contextualTutorialUIElements);
}

// The service's instance is part of the test, so InitializeContextualTutorialUIElements, which
// OnEnable calls only after it, uses the instance without a check of its own.
bool ContextualTutorialsHandler::IsOn() const {
    return !TavrikProduct::IsStudio() && !contextualTutorialUIElements.empty() &&
           ContextualTutorialsService::Instance();
}

void ContextualTutorialsHandler::OnEnable() {
    if (IsOn()) {
        InitializeContextualTutorialUIElements();
    }
}

void ContextualTutorialsHandler::OnDisable() {
    if (!IsOn()) {
        return;
    }
    for (ContextualTutorialUIElements& element : contextualTutorialUIElements) {
        SelectableListenerExtension::RemoveSelectableListener(element.tutorialSelectable.Get(),
                                                              element.OnButtonClickedAction);
    }
}

void ContextualTutorialsHandler::InitializeContextualTutorialUIElements() {
    const Ref<ContextualTutorialsService> service = ContextualTutorialsService::Instance();
    for (ContextualTutorialUIElements& element : contextualTutorialUIElements) {
        const auto record = service->GetContextualTutorialsData(element.tutorial);
        // A lesson that is not on offer leaves its control as the screen has it.
        if (!record) {
            continue;
        }
        // The same handler each time, so that the control never holds it twice.
        if (!element.OnButtonClickedAction) {
            // The service is asked for again at the click, since it may be gone by then. The inner
            // callback holds a Ref and tests it before use, because this component can be
            // destroyed while the lesson is still open.
            element.OnButtonClickedAction = Handler<>(this, [this, record] {
                if (const Ref<ContextualTutorialsService> lessons = ContextualTutorialsService::Instance()) {
                    lessons->DisplayContextualTutorial(record, [self = Ref<ContextualTutorialsHandler>(this)](
                                                                   ContextualTutorialsEnum tutorial, bool completed) {
                        if (self) {
                            self->UpdateContextualTutorialUIElement(tutorial, completed);
                        }
                    });
                }
            });
        }
        // Done at each enable, also when the handler already exists, so a lesson completed through
        // another screen is shown as completed here.
        SetupContextualTutorialUIElements(element, record->isTutorialCompleted);
    }
}

void ContextualTutorialsHandler::SetupContextualTutorialUIElements(ContextualTutorialUIElements& element,
                                                                   bool completed) {
    SetupContextualTutorialSelectable(element.tutorialSelectable.Get(), completed, element.isPermanentTutorial,
                                      element.OnButtonClickedAction);
    SetupContextualTutorialIcon(element.tutorialIcon.Get(), completed, element.isPermanentTutorial);
}

void ContextualTutorialsHandler::SetupContextualTutorialSelectable(Control* selectable, bool completed, bool permanent,
                                                                   const Handler<>& action) {
    if (!selectable) {
        return;
    }
    // Taking the handler off first lets this run repeatedly without adding it twice. A permanent
    // control then gets it back in either state and is merely shown or hidden; any other control
    // gets it back only while the lesson is unwatched, and stays visible afterwards for its own
    // work.
    SelectableListenerExtension::RemoveSelectableListener(selectable, action);
    if (permanent) {
        SelectableListenerExtension::AddSelectableListener(selectable, action);
        selectable->sceneObject->SetActive(completed);
    } else if (!completed) {
        SelectableListenerExtension::AddSelectableListener(selectable, action);
    }
}

void ContextualTutorialsHandler::SetupContextualTutorialIcon(SceneObject* icon, bool completed, bool permanent) {
    if (icon) {
        // Of the four cases only one hides the marker: not permanent and completed.
        icon->SetActive(permanent || !completed);
    }
}

void ContextualTutorialsHandler::UpdateContextualTutorialUIElement(ContextualTutorialsEnum tutorial, bool completed) {
    const auto element =
        std::ranges::find(contextualTutorialUIElements, tutorial, &ContextualTutorialUIElements::tutorial);
    if (element == contextualTutorialUIElements.end()) {
        Logging::Log(Format("(UpdateContextualTutorialUIElement) No match found for the contextual tutorial {0}",
                            EnumName(tutorial)),
                     LogLevel::Error);
        return;
    }
    // A permanent control has had its handler since the set-up, and its marker is on in both
    // states, so only its visibility can change. Any other element goes through the whole set-up,
    // which takes the handler off once the lesson is completed.
    if (element->isPermanentTutorial) {
        if (element->tutorialSelectable) {
            element->tutorialSelectable->sceneObject->SetActive(completed);
        }
        return;
    }
    SetupContextualTutorialUIElements(*element, completed);
}

}  // namespace tavrik
