/*
 * Brings up the scene's input, cameras and Escape handling in one pass, then answers queries about
 * the pointer and the control mode. Initialization finds the instance and fills static references
 * used from then on. The choice between desktop and touch controls is worked out anew at each
 * call, from the platform and the instance's forceMobileControls, and it decides who hears Escape.
 * On a desktop, creator input may take that key over; otherwise a handler here passes it to
 * EscapeKeyController.
 */
#include "controls/controls.h"

#include <algorithm>

#include "controls/cameras/camera_touch_controller.h"
#include "controls/cameras/cameras.h"
#include "controls/input/escape_key_controller.h"
#include "controls/input/input_controller.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_dialogs.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/loaded_scene.h"
#include "engine/templates/fields.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

// Goes on below a tagged object too, so tagged objects nested in one another are each listed.
void CollectNonEditorUi(Transform& object, std::vector<Ref<SceneObject>>& found) {
    if (object.sceneObject->tag == "NonEditorUi") {
        found.emplace_back(object.sceneObject);
    }
    for (Transform* child : object.ChildrenInPlace()) {
        CollectNonEditorUi(*child, found);
    }
}

}  // namespace

TAVRIK_REGISTER(Controls);

void Controls::Describe(Fields<Controls>& fields) {
    fields.Add("forceMobileControls", &Controls::forceMobileControls);
}

void Controls::Initialization() {
    // Must come before the input controller's Initialization, which picks its device by
    // UseDesktopControls: without an instance, forceMobileControls counts as false.
    instance = FindComponent<Controls>();
    GameplayControls = instance->GetComponentInChildren<tavrik::GameplayControls>();
    InputController = instance->GetComponentInChildren<tavrik::InputController>();
    InputController->Initialization();
    TavrikSelection::InitializeEditorInput();
    for (Transform* root : instance->sceneObject->GetScene().Roots()) {
        CollectNonEditorUi(*root, instance->nonEditorUiItems);
    }
    Cameras::Initialization();
    // The hook may be null, and is called only with desktop controls. Where it gives false, the
    // next branch subscribes the plain Escape handler.
    if (UseDesktopControls() && InitializeCreatorInput && InitializeCreatorInput()) {
        // Its hotkeys take the escape key too.
    } else if (UseDesktopControls()) {
        InputController->SubscribeButtonPressed([](GameButton button) {
            if (button == GameButton::Escape) {
                EscapeKeyController::OnEscapeKeyPressed();
            }
        });
    } else {
        // The back key does in play what Escape does on a desktop: it pauses a game and ends a test play. What is
        // open over the game takes it first.
        InputController->SubscribeButtonPressed([](GameButton button) {
            if (button == GameButton::Escape && GuiPhase::State != GuiState::Editor && !Input::IsTyping() &&
                !TavrikDialogs::IsModalShown() && !UiManager::GetActivePanelWithEscapeKeyEnabled()) {
                EscapeKeyController::OnEscapeKeyPressed();
            }
        });
    }
}

void Controls::OnDestroy() {
    ConditionHandler::ClearAll();
    ActivationHandler::ClearAll();
}

void Controls::OnSubstateChange() {
    Cameras::OnSubstateChange();
}

bool Controls::UseDesktopControls() {
    return !TavrikPlatform::IsMobile() && !ForceMobileControls();
}

bool Controls::IsOnlyLeftMouseButtonPressed() {
    // While a finger is on the screen, even desktop controls go by the number of touches and
    // ignore the mouse buttons.
    if (UseDesktopControls() && Input::TouchCount() == 0) {
        // The frame of the release counts as well, so code that acts on letting go still gets true
        // there.
        return (Input::IsHeld(KeyCode::MouseLeft) || Input::WasReleased(KeyCode::MouseLeft)) &&
               !Input::IsHeld(KeyCode::MouseRight) && !Input::IsHeld(KeyCode::MouseMiddle);
    }
    return Input::TouchCount() == 1;
}

bool Controls::IsNonEditorUiActive() {
    // The list is filled once, in Initialization. Null entries are skipped, and without an
    // instance the answer is false.
    return instance && std::ranges::any_of(instance->nonEditorUiItems,
                                           [](SceneObject* item) { return item && item->IsActiveSelf(); });
}

std::optional<CastHit> Controls::RayToMouse(LayerMask layers) {
    return Physics::Raycast(Cameras::ActiveCamera->ScreenRay(Input::MousePosition()), Infinity, layers);
}

}  // namespace tavrik
