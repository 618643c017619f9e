/*
 * Turns a pointer drag into a group selection that can be undone. The input component notes the
 * point and the selection at each press, then passes the area to MultiSelectManager, whose event
 * carries it to the caster. The caster hands back the ids it finds as the new selection. On
 * release the input component finishes the drag or, after a tap on the scene, ends the mode.
 */
#include "editor/multiselect/area_selection.h"

#include <algorithm>

#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "controls/controls.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_math_utility.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/input/input.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

TAVRIK_REGISTER(MultiSelectInput);
TAVRIK_REGISTER(MultiSelectCaster);

void MultiSelectInput::Update() {
    const bool isMultiSelect = MultiSelectManager::Instance().IsMultiSelect;
    // Exchanged before the early return, so it stays right on frames without touches. A release
    // counts if the mode was on in either frame; otherwise a tap that has already ended the mode
    // this frame would leave no undo step.
    const bool wasOn = std::exchange(wasMultiSelect, isMultiSelect);
    if (Input::Touches().empty()) {
        return;
    }
    const Touch& touch = Input::Touches().front();
    isAboveUi = Pointers::IsOverUi(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        // Runs even while input is blocked, so a mode switched on during the touch still finds
        // this touch's start point and earlier selection.
        OnInputDown(touch.position);
    } else if (touch.HasEnded() && !BlockInput(isMultiSelect || wasOn)) {
        OnInputUp();
    } else if (!touch.HasEnded() && !BlockInput(isMultiSelect)) {
        OnInput(touch.position);
    }
}

bool MultiSelectInput::BlockInput(bool isMultiSelect) const {
    return !isMultiSelect || TerraformingControls::IsControlled || MultiSelectManager::Instance().LockInput ||
           !Controls::IsOnlyLeftMouseButtonPressed();
}

void MultiSelectInput::OnInputDown(Vector2 position) {
    startPoint = position;
    startOnUi = isAboveUi;
    selectedWhenStartedSelecting = MultiSelectManager::Instance().CurrentlySelectedIds;
}

void MultiSelectInput::OnInput(Vector2 position) {
    if (position != startPoint && !startOnUi) {
        isDragging = true;
        MultiSelectManager::Instance().SetUpdateSelectArea(startPoint, position);
    }
}

void MultiSelectInput::OnInputUp() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    const bool isOnScene = !startOnUi && !isAboveUi;
    if (std::exchange(isDragging, false)) {
        group.FinishedSelecting();
    } else if (isOnScene) {
        group.SetIsMultiSelect(false);
    }
    // Compared after the branches above have settled the selection, and without regard to order:
    // {3, 5} against {5, 3} adds no step, while a tap that clears {4, 7} does.
    if (isOnScene && !std::ranges::is_permutation(group.CurrentlySelectedIds, selectedWhenStartedSelecting)) {
        AddUndoCommand();
    }
}

void MultiSelectInput::AddUndoCommand() {
    // The ids are copied because the next press overwrites the member. With an empty list
    // SelectGroup turns the mode on and then off again.
    const auto undo = [ids = selectedWhenStartedSelecting] {
        if (!TerraformingControls::IsControlled) {
            MultiSelectManager::Instance().SelectGroup(ids);
        }
    };
    const char* description = selectedWhenStartedSelecting.empty() ? UndoDescriptionConstants::MultiSelected
                                                                   : UndoDescriptionConstants::MultiDeselected;
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(undo, description));
}

void MultiSelectCaster::OnWake() {
    MultiSelectManager::Instance().OnUpdateSelectArea.Add(this, &MultiSelectCaster::OnUpdateSelectArea);
}

void MultiSelectCaster::OnUpdateSelectArea(Vector2 start, Vector2 end) {
    if (start == end) {
        return;
    }
    std::vector<int> inside;
    // A line has no volume, and no planes to bound one.
    if (start.x != end.x && start.y != end.y) {
        const Frustum volume =
            MultiSelectMathUtility::GetFrustumPlanesFromScreenPoints(*Cameras::EditorCamera->Camera, start, end);
        for (const X_Asset* asset : X_Assets::Assets.Values()) {
            // What is stacked on another asset follows that one.
            const bool isFree = asset && asset->X_SelectAndDrag && !(asset->Equipping && asset->Equipping->IsEquipped);
            if (isFree &&
                MultiSelectMathUtility::IsPointInsideFrustum(volume, asset->Anatomy->bodyCenter->Position())) {
                inside.push_back(asset->id);
            }
        }
    }
    // Reached for a flat area too, so a drag from (100, 100) to (100, 300) clears the selection.
    MultiSelectManager::Instance().SetCurrentSelection(std::move(inside));
}

}  // namespace tavrik
