/*
 * Keeps Studio's tabs in step with the panels they open. The toolbar holds the toggles and lets
 * other code open, close or query them; the tab handlers then open or close the library or a page
 * of the one game menu that four tabs share. Control also runs the other way: each frame, Update
 * turns off the tab of a panel that has closed by itself. The terrain window starts and ends
 * terraforming as it is enabled and disabled, and the snapping button passes its press on to the
 * gizmo and, if so configured, the grid.
 */
#include "ui/editor/studio/studio_toolbar.h"

#include "controls/controls.h"
#include "controls/input/escape_key_controller.h"
#include "editor/placement/grid.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/extended_gizmo.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/studio/studio_toggles.h"

namespace tavrik {

TAVRIK_REGISTER(ToolbarController);
TAVRIK_REGISTER(TerrainToolPanel);
TAVRIK_REGISTER(SnappingToggle);
TAVRIK_REGISTER(StudioTabWindows);

void ToolbarController::Describe(Fields<ToolbarController>& fields) {
    fields.Required("toggleGroup", &ToolbarController::toggleGroup);
    fields.Required("assetLibraryToggle", &ToolbarController::assetLibraryToggle);
    fields.Required("terrainToggle", &ToolbarController::terrainToggle);
    fields.Required("styleToggle", &ToolbarController::styleToggle);
    fields.Required("settingsToggle", &ToolbarController::settingsToggle);
    fields.Required("loadoutToggle", &ToolbarController::loadoutToggle);
    fields.Method("OpenLoadOutsPanel", &ToolbarController::OpenLoadOutsPanel);
}

void ToolbarController::OnWake() {
    // Only one toolbar may be live: a second one destroys its own scene object and returns before
    // it can replace the instance or the escape hook.
    if (instance && instance.Get() != this) {
        Destroy(sceneObject);
        return;
    }
    instance = this;
    // The hook looks the toolbar up at each call instead of capturing this one, so it does not
    // depend on this object's lifetime. It returns true only if it had an open tab to close.
    EscapeKeyController::CloseStudioTab = [] {
        const Ref<ToolbarController> toolbar = Instance();
        if (!toolbar || !toolbar->ToolBarHasAnyOpenTab()) {
            return false;
        }
        toolbar->DeactivatePanel();
        return true;
    };
    // Filled on waking, so SetPanelOpen finds no entry and does nothing before then.
    panelsByType = {{TavrikStudioToolbarType::AssetLibrary, assetLibraryToggle},
                    {TavrikStudioToolbarType::Terrain, terrainToggle},
                    {TavrikStudioToolbarType::Style, styleToggle},
                    {TavrikStudioToolbarType::Settings, settingsToggle},
                    {TavrikStudioToolbarType::Loadout, loadoutToggle}};
}

bool ToolbarController::ToolBarHasAnyOpenTab() const {
    return toggleGroup && std::ranges::any_of(toggleGroup->Toggles(),
                                              [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
}

void ToolbarController::DeactivatePanel() {
    if (toggleGroup) {
        toggleGroup->SetAllTogglesToFalse(true);
    }
}

void ToolbarController::SetPanelOpen(TavrikStudioToolbarType panelType, bool open) {
    const auto entry = panelsByType.find(panelType);
    if (entry != panelsByType.end() && entry->second && entry->second->toggle) {
        entry->second->toggle->SetOn(open);
    }
}

void TerrainToolPanel::Describe(Fields<TerrainToolPanel>& fields) {
    fields.Add("terrainHeightSlider", &TerrainToolPanel::terrainHeightSlider);
    fields.Method("OnSetTerrainEnabled", &TerrainToolPanel::OnSetTerrainEnabled);
}

void TerrainToolPanel::OnSetTerrainEnabled(bool isEnabled) {
    if (terrainHeightSlider) {
        terrainHeightSlider->SetActive(isEnabled);
    }
}

void TerrainToolPanel::OnEnable() {
    TerraformingControls::StartControls();
    // The layout is rebuilt once the frame has ended, after the other changes made while the
    // window was being shown.
    StartRoutine(RebuildAtEndOfFrame());
}

Task<> TerrainToolPanel::RebuildAtEndOfFrame() {
    co_await EndOfFrame();
    UiRect::LayOutNow();
}

void TerrainToolPanel::OnDisable() {
    TerraformingControls::EndControls();
}

void SnappingToggle::Describe(Fields<SnappingToggle>& fields) {
    fields.Add("snappingToggleText", &SnappingToggle::snappingToggleText);
    fields.Method("ChangeToggle", &SnappingToggle::ChangeToggle);
}

void SnappingToggle::OnEnable() {
    // Once the gizmo is found, enabling again starts no new search, so OnSnappingChanged is not
    // added a second time.
    if (!extendedGizmo) {
        StartRoutine(FindGizmo());
    }
}

Task<> SnappingToggle::FindGizmo() {
    // The button can be enabled before the editor's interface exists, and the next line reads
    // through it without a check.
    co_await Until([] { return static_cast<bool>(Gui::GuiEditor); });
    extendedGizmo = Gui::GuiEditor->EditorButtons->GetExtendedGizmo();
    if (extendedGizmo) {
        extendedGizmo->OnSnappingChanged.Add(this, &SnappingToggle::OnSnappingChanged);
    }
}

// Until FindGizmo has finished, a press does nothing, and the grid is left alone too, so that the
// two do not drift apart.
void SnappingToggle::ChangeToggle() {
    if (!extendedGizmo) {
        return;
    }
    extendedGizmo->ToggleSnapping();
    if (UiManager::Instance()->DesktopPlacement.snappingAffectsGizmoAndFreeform && Controls::Grid) {
        Controls::Grid->SwitchGridToggle();
    }
}

// The text is flipped, not set from the value passed, so each notification has to stand for one
// real change.
void SnappingToggle::OnSnappingChanged(bool) {
    if (snappingToggleText) {
        snappingToggleText->ToggleState();
    }
}

void StudioTabWindows::Describe(Fields<StudioTabWindows>& fields) {
    fields.Method("OnLibraryTab", &StudioTabWindows::OnLibraryTab);
    fields.Method("OnTerrainTab", &StudioTabWindows::OnTerrainTab);
    fields.Method("OnStyleTab", &StudioTabWindows::OnStyleTab);
    fields.Method("OnSettingsTab", &StudioTabWindows::OnSettingsTab);
    fields.Method("OnLoadoutTab", &StudioTabWindows::OnLoadoutTab);
}

void StudioTabWindows::OnLibraryTab(bool on) {
    if (!Gui::MainAssetsLibraryPanel) {
        return;
    }
    if (on && !Gui::MainAssetsLibraryPanel->sceneObject->IsActiveInHierarchy()) {
        Gui::OpenCollection();
    } else if (Gui::MainAssetsLibraryPanel->sceneObject->IsActiveInHierarchy()) {
        Gui::CloseCollection();
    }
}

void StudioTabWindows::OnTerrainTab(bool on) {
    // The window's TerrainToolPanel starts and ends terrain editing; the game menu shows its tools.
    OnGameMenuTab(on, TavrikStudioToolbarType::Terrain, &ContextMenuGame::ShowTerraformingMenu);
}

void StudioTabWindows::OnStyleTab(bool on) {
    OnGameMenuTab(on, TavrikStudioToolbarType::Style, &ContextMenuGame::ShowStylesMenu);
}

void StudioTabWindows::OnSettingsTab(bool on) {
    OnGameMenuTab(on, TavrikStudioToolbarType::Settings, &ContextMenuGame::ResetMenu);
}

void StudioTabWindows::OnLoadoutTab(bool on) {
    OnGameMenuTab(on, TavrikStudioToolbarType::Loadout, &ContextMenuGame::ShowLoadOutMenu);
}

// The tabs share one menu, so gameMenuTab records which tab owns it. Going from Terrain to Style,
// if Style's on comes first, Style becomes the owner and Terrain's off is ignored; if Terrain's
// off comes first, the menu closes and Style opens it again.
void StudioTabWindows::OnGameMenuTab(bool on, TavrikStudioToolbarType tab, void (ContextMenuGame::*showPage)()) {
    if (!Gui::ContextMenuGame) {
        return;
    }
    if (on) {
        OpenGameMenu();
        (Gui::ContextMenuGame.Get()->*showPage)();
        gameMenuTab = tab;
        gameMenuOpenedHere = true;
    } else if (gameMenuTab == tab) {
        CloseGameMenu();
    }
}

void StudioTabWindows::OpenGameMenu() {
    // The selection is cleared before the menu is shown, so the menu opens with no asset selected.
    SelectAndDrag::SelectAsset(nullptr);
    Gui::ContextMenuGame->ShowInAnyEdition();
}

void StudioTabWindows::CloseGameMenu() {
    // Cleared before hiding, so Update does not take this closing for one the menu made by itself.
    gameMenuOpenedHere = false;
    if (Gui::ContextMenuGame && Gui::ContextMenuGame->IsOpen()) {
        Gui::ContextMenuGame->Hide();
    }
}

void StudioTabWindows::Update() {
    const Ref<ToolbarController> toolbar = ToolbarController::Instance();
    if (!toolbar) {
        return;
    }
    // Checks that the tab is on first, because the library's test below passes in every frame in
    // which the library is hidden.
    auto keepOff = [](const Ref<TavrikStudioToggleButton>& tab) {
        if (tab && tab->toggle && tab->toggle->IsOn()) {
            tab->toggle->SetOn(false);
        }
    };
    if (Gui::MainAssetsLibraryPanel && !Gui::MainAssetsLibraryPanel->sceneObject->IsActiveInHierarchy()) {
        keepOff(toolbar->assetLibraryToggle);
    }
    if (gameMenuOpenedHere && Gui::ContextMenuGame && !Gui::ContextMenuGame->IsOpen()) {
        // Cleared first so that one closing is handled once. If turning the tab off leads back to
        // CloseGameMenu, the menu is already closed and is not hidden again.
        gameMenuOpenedHere = false;
        // Settings can be the fallback because the library tab never goes through OnGameMenuTab,
        // so gameMenuTab holds only the four menu tabs.
        keepOff(gameMenuTab == TavrikStudioToolbarType::Terrain   ? toolbar->terrainToggle
                : gameMenuTab == TavrikStudioToolbarType::Style   ? toolbar->styleToggle
                : gameMenuTab == TavrikStudioToolbarType::Loadout ? toolbar->loadoutToggle
                                                                  : toolbar->settingsToggle);
    }
}

}  // namespace tavrik
