/*
 * Runs terrain editing: it switches the mode on and off, holds the selected tool, brush, size and
 * strength, and turns a held pointer into strokes. Update opens and closes a stroke, while
 * FixedUpdate has the tool take its steps in between. The static methods work through the one
 * instance, so Init has to come before them. Closing a stroke compares the heightmap with the copy
 * made at its start and records an undo step if they differ.
 */
#include "editor/terrain/terraforming_controls.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_layers.h"
#include "core/helpers/control_utils.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/types/gui_state.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_brush.h"
#include "editor/terrain/terraforming_tools.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/studio/studio_toolbar.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

/// Only red, the height, is compared.
bool IsSameTexture(const Texture& a, const Texture& b) {
    // Checked first, since the loops take their bounds from one texture and read both.
    if (a.Size() != b.Size()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.GetPixel(x, y).r != b.GetPixel(x, y).r) {
                return false;
            }
        }
    }
    return true;
}

void ShowEditorButtons(bool show) {
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        buttons->sceneObject->SetActive(show);
    }
}

}  // namespace

TAVRIK_REGISTER(TerraformingControls);

void TerraformingControls::Describe(Fields<TerraformingControls>& fields) {
    fields.Add("sizeMinMax", &TerraformingControls::sizeMinMax);
    fields.Add("strengthMinMax", &TerraformingControls::strengthMinMax);
    fields.Add("terraformDelay", &TerraformingControls::terraformDelay);
}

void TerraformingControls::Init() {
    if (IsInit) {
        return;
    }
    ScriptController::Init();
    // Set before the selections below, which are static and reach their fields through it.
    instance = this;
    for (const Ref<TerraformingTool>& tool : GetComponents<TerraformingTool>()) {
        tools[tool->BehaviourName] = tool;
    }
    for (const Ref<TerraformingBrush>& brush : GetComponentsInChildren<TerraformingBrush>()) {
        // Keyed by object name, so of two brushes with the same name the later one replaces the
        // earlier.
        brushes[brush->sceneObject->name] = brush;
        brush->sceneObject->SetActive(false);
    }
    SelectTool("Add");
    // SetSize passes the size on to the selected brush, so a brush has to be chosen first.
    SelectBrush("Circle");
    // With the default limits of 4 to 40 this starts at 6, and the strength at (0.25 + 1.1) / 3 =
    // 0.45.
    SetSize(sizeMinMax.x + 2);
    SetStrength((strengthMinMax.x + strengthMinMax.y) / 3);
}

void TerraformingControls::OnDestroy() {
    ScriptController::OnDestroy();
    // The flag is static and outlives the object. An older instance that goes after a new one has
    // taken over must not switch the mode off.
    if (instance == this) {
        IsControlled = false;
    }
}

void TerraformingControls::StartControls() {
    if (IsControlled) {
        return;
    }
    SelectAndDrag::SelectAsset(nullptr);
    ShowEditorButtons(false);
    IsControlled = true;
    Brush().sceneObject->SetActive(true);
    Brush().MoveToMiddleOfView();
}

void TerraformingControls::EndControls() {
    if (!IsControlled) {
        return;
    }
    // First, so that the tab's window, which ends terrain editing as it closes, finds it ended.
    IsControlled = false;
    const Ref<ToolbarController> toolbar = ToolbarController::Instance();
    if (TavrikProduct::IsStudio() && GuiPhase::State == GuiState::Play && toolbar) {
        toolbar->SetPanelOpen(TavrikStudioToolbarType::Terrain, false);
    } else {
        ShowEditorButtons(true);
    }
    // Update returns early once the mode is off and would no longer notice the release, so a
    // running stroke is closed here. Without one this does nothing.
    instance->EndTerraforming();
    Brush().sceneObject->SetActive(false);
}

void TerraformingControls::SelectTool(const std::string& name) {
    // Throws std::out_of_range for an unknown name, as SelectBrush does, and leaves the selection
    // as it was.
    instance->selectedTool = instance->tools.at(name);
}

void TerraformingControls::SelectBrush(const std::string& name) {
    const Ref<TerraformingBrush> previous = std::exchange(instance->selectedBrush, instance->brushes.at(name));
    if (previous) {
        previous->sceneObject->SetActive(false);
        // The new brush appears where the old one was. On the first selection, from Init, there is
        // no previous brush.
        Brush().transform->SetPosition(previous->transform->Position());
    }
    Brush().sceneObject->SetActive(IsControlled);
    // The brush may not have been initialised yet, and SetSize needs its projector.
    Brush().Init();
    Brush().SetSize(Size());
}

TerraformingTool& TerraformingControls::Tool() {
    return *instance->selectedTool;
}

TerraformingBrush& TerraformingControls::Brush() {
    return *instance->selectedBrush;
}

void TerraformingControls::SetSize(float size) {
    instance->size = size;
    Brush().SetSize(size);
}

void TerraformingControls::SetStrength(float strength) {
    instance->strength = strength;
}

HeightmapRange TerraformingControls::GetSelectedRange() {
    const auto hit = Controls::RayToMouse(TavrikLayers::GroundLayerMask());
    // The empty range makes a tool's step do nothing, so a stroke can leave the ground and come
    // back without ending.
    return hit ? Ground::Height->GetMappingRange(hit->point, Size()) : HeightmapRange();
}

void TerraformingControls::Update() {
    if (!IsControlled) {
        return;
    }
    if (isTerraforming && !Input::IsHeld(KeyCode::MouseLeft)) {
        EndTerraforming();
    }
    // The test for what lies under the pointer guards only the press. A stroke already running
    // goes on over such an object.
    if (Input::WasPressed(KeyCode::MouseLeft) && !TavrikEventSystemHelper::IsPointerOverSceneObject()) {
        StartTerraforming();
    }
}

void TerraformingControls::FixedUpdate() {
    if (!isTerraforming) {
        return;
    }
    // Counts on while a second finger is down, so sculpting can resume at once when it lifts. With
    // a delay of 0.05 and ticks of 0.02, a step comes on the third tick, at 0.06, and the surplus
    // is dropped.
    secondsSinceStep += Clock::DeltaTime();
    // A second finger is for the camera.
    const bool isSculpting = Controls::UseDesktopControls() || Input::TouchCount() == 1;
    if (isSculpting && secondsSinceStep >= terraformDelay) {
        secondsSinceStep = 0;
        Tool().DoTerraforming(GetSelectedRange());
    }
}

void TerraformingControls::StartTerraforming() {
    isTerraforming = true;
    Tool().OnStartTerraforming();
    // Clears the list of moved assets, so that the undo step puts back only those that this stroke
    // moved. This and the copy below must come before the first step changes the ground.
    Ground::Height->ResetMovedAssets();
    startingTexture = Ground::Height->CreateCopyOfHeightmap();
    TerraformingStarted();
    MessageBroker::Instance().Publish(InteractedWithTerrainToolEvent{});
}

void TerraformingControls::EndTerraforming() {
    // Both Update and EndControls may call this; the exchange lets the end of a stroke be handled
    // and announced once.
    if (!std::exchange(isTerraforming, false)) {
        return;
    }
    // Counted for every stroke, even one that left the heights alone and so gets no undo step.
    SaveGameController::RegisterEdit();
    if (!IsSameTexture(*startingTexture, *Ground::Height->Heightmap)) {
        RegisterStrokeUndo();
    }
    // Drops only this reference. A recorded undo step holds its own and keeps the heightmap alive.
    startingTexture = nullptr;
    TerraformingEnded();
}

void TerraformingControls::RegisterStrokeUndo() {
    std::vector<std::function<void()>> putBack;
    for (const auto& [lifted, position] : Ground::Height->GetMovedAssets()) {
        // A moved asset that no longer exists is left out.
        if (lifted) {
            putBack.push_back(ForAsset(*lifted->Asset, [position](X_Asset& asset) {
                asset.transform->SetPosition(position);
                asset.Transform->CalculateRelativeYPosToGround();
            }));
        }
    }
    // The heightmap goes back first and the assets last, because each of them works out its height
    // relative to the ground again.
    const auto undo = [heightmap = startingTexture, putBack] {
        Ground::Height->Heightmap = heightmap;
        Ground::Draw->GenerateGroundMesh();
        for (const auto& step : putBack) {
            step();
        }
    };
    RecordUndo(undo, UndoDescriptionConstants::Terrain);
}

}  // namespace tavrik
