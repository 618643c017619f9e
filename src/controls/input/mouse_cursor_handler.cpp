/*
 * Switches the desktop cursor between locked and confined, and tells listeners after each switch.
 * The event follows the change, so a handler that asks IsLocked gets the new state.
 */
#include "controls/input/mouse_cursor_handler.h"

#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "core/config/scene_name.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/scene/loaded_scene.h"

namespace tavrik {

bool MouseCursorHandler::IsLocked() {
    return Controls::UseDesktopControls() && Input::GetCursorLock() == CursorLock::Locked;
}

void MouseCursorHandler::Lock(bool force) {
    if (!Controls::UseDesktopControls()) {
        return;
    }
    // Force skips all of these conditions, but not the check for desktop controls above. Unforced,
    // a cursor that is already locked is left alone and no event is raised.
    if (force || (!IsLocked() && LoadedScene::Active().Name() == SceneName::TavrikMobile() &&
                  Cameras::CurrentCameraType() != CameraType::PlayerBirdView && !GuiPhase::IsInteractiveEditorMode())) {
        Input::SetCursorLock(CursorLock::Locked);
        OnCursorLockStateChanged();
    }
}

void MouseCursorHandler::Unlock(bool force) {
    if (Controls::UseDesktopControls() && (force || IsLocked())) {
        // Confined keeps the freed cursor inside the window. With force this runs, and raises the
        // event, even if the cursor was not locked.
        Input::SetCursorLock(CursorLock::Confined);
        OnCursorLockStateChanged();
    }
}

}  // namespace tavrik
