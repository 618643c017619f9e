/*
 * Runs Studio's screens around the game editor. The outer component listens for phase changes and
 * shows the editor screen, the preview screen or neither, opening the publish panel for the
 * publish phase. The editor screen fits the inventory tray between the library and the side panel,
 * and hides its list of instructions wherever that would cover something else. The preview screen
 * shows the sheet of controls that suits what the player is steering. Two small components handle
 * an item's pointer states and refresh statistics when shown.
 */
#include "ui/editor/studio/studio_create_ui.h"

#include <algorithm>
#include <optional>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/vehicle_schemes.h"
#include "core/config/edition.h"
#include "core/config/input_mapping.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/layout/line_layout.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/inventory/inventory_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/editor/studio/selected_object_view_controller.h"
#include "ui/game/gui.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/gui_play.h"
#include "ui/game/play/play_buttons.h"
#include "ui/game/remote/send_to_mobile.h"
#include "ui/publishing/cover/publish_game_popup.h"
#include "ui/publishing/studio_publish_panel.h"

namespace tavrik {

namespace {
constexpr float TrayGap = 12;  ///< Between the tray and the window's edge or the side panel.
}  // namespace

TAVRIK_REGISTER(TavrikStudioCreateUI);
TAVRIK_REGISTER(TavrikStudioCreateEditorUI);
TAVRIK_REGISTER(TavrikStudioCreatePreviewUI);
TAVRIK_REGISTER(AddItemStates);
TAVRIK_REGISTER(StatsItemRefresher);

void TavrikStudioCreateUI::Describe(Fields<TavrikStudioCreateUI>& fields) {
    fields.Required("editorUi", &TavrikStudioCreateUI::editorUi);
    fields.Required("previewUi", &TavrikStudioCreateUI::previewUi);
}

void TavrikStudioCreateUI::OnFirstFrame() {
    // Outside Studio the whole object removes itself and returns before subscribing, so none of
    // the phase handlers below is added.
    if (!TavrikProduct::IsStudio()) {
        Destroy(sceneObject);
        return;
    }
    // The publish panel stands beside this one in the game scene's interface.
    publishPanel = transform->Parent()->GetComponentInChildren<TavrikStudioPublishSettingsPanel>(Include::Inactive);
    Gui::OnSwitchToEditor.Add(this, [this] { SetUIState(State::Editor); });
    Gui::OnSwitchToEditorPlay.Add(this, [this] { SetUIState(State::EditorPlay); });
    Gui::OnSwitchToPlayPlay.Add(this, [this] { SetUIState(State::PlayPlay); });
    Gui::OnSwitchToEditorPublish.Add(this, [this] { SetUIState(State::EditorPublish); });
    // Brings both screens into line with the starting state, as no phase event may arrive for a
    // while.
    ApplyState();
}

// These events are static and outlast the component, and the handlers capture this, so they must
// not stay behind.
void TavrikStudioCreateUI::OnDestroy() {
    for (Event<>* event : {&Gui::OnSwitchToEditor, &Gui::OnSwitchToEditorPlay, &Gui::OnSwitchToPlayPlay,
                           &Gui::OnSwitchToEditorPublish}) {
        event->RemoveAll(this);
    }
}

void TavrikStudioCreateUI::SetUIState(State newState) {
    state = newState;
    ApplyState();
}

// Each screen is active in exactly one state, so both are hidden in PlayPlay and in EditorPublish.
// Entering the publish state again opens the panel again, since nothing here compares the new
// state with the old one.
void TavrikStudioCreateUI::ApplyState() {
    if (state == State::EditorPublish) {
        // With no current game, or no local draft under its id, there is no entry; the panel opens
        // all the same, only without the id of a game to update.
        const auto entry = GameManager::CurrentGame
                               ? DraftsMetaDataController::Instance().GetLocalDraftWithId(GameManager::CurrentGame->id)
                               : std::nullopt;
        MouseCursorHandler::Unlock();
        if (publishPanel) {
            publishPanel->OpenForDraft(entry ? entry->UpdatingGameId : "");
        }
    }
    editorUi->sceneObject->SetActive(state == State::Editor);
    previewUi->sceneObject->SetActive(state == State::EditorPlay);
}

void TavrikStudioCreateEditorUI::Describe(Fields<TavrikStudioCreateEditorUI>& fields) {
    fields.Required("instructions", &TavrikStudioCreateEditorUI::instructions);
    fields.Required("inputBlocker", &TavrikStudioCreateEditorUI::inputBlocker);
    fields.Add("trayPadding", &TavrikStudioCreateEditorUI::trayPadding);
    fields.Add("cellWidth", &TavrikStudioCreateEditorUI::cellWidth);
    fields.Method("PressedPlay", &TavrikStudioCreateEditorUI::PressedPlay);
    fields.Method("PressedSendToMobile", &TavrikStudioCreateEditorUI::PressedSendToMobile);
    fields.Method("PressedPublish", &TavrikStudioCreateEditorUI::PressedPublish);
    fields.Method("PressedMenu", &TavrikStudioCreateEditorUI::PressedMenu);
    fields.Method("ToggleInstructions", &TavrikStudioCreateEditorUI::ToggleInstructions);
}

// These handlers live only while the screen is enabled and are paired with OnDisable. Those added
// in OnFirstFrame and BindInventory stay until OnDestroy, so the tray is still adjusted for
// changes that arrive while the screen is hidden.
void TavrikStudioCreateEditorUI::OnEnable() {
    Gui::OnSwitchToEditor.Add(this, [this] { ToggleInstructions(true); });
    Gui::OnSwitchToEditorPlay.Add(this, [this] { ToggleInstructions(false); });
    Gui::OnSwitchToPlayPlay.Add(this, [this] { ToggleInstructions(false); });
    Gui::OnSwitchToEditorPublish.Add(this, [this] { ToggleInstructions(false); });
}

void TavrikStudioCreateEditorUI::OnDisable() {
    for (Event<>* event : {&Gui::OnSwitchToEditor, &Gui::OnSwitchToEditorPlay, &Gui::OnSwitchToPlayPlay,
                           &Gui::OnSwitchToEditorPublish}) {
        event->RemoveAll(this);
    }
}

// Called in the first frame and then from Update for as long as no inventory has been found.
// Returning early leaves nothing subscribed, so a later attempt does not add the handlers twice.
void TavrikStudioCreateEditorUI::BindInventory() {
    // The editor's buttons, which hold the inventory, wake after this screen.
    inventory = Inventory::Instance();
    if (!inventory) {
        return;
    }
    inventoryTray = inventory->GetComponent<UiRect>();
    inventory->OnInventoryItemsChanged.Add(this, &TavrikStudioCreateEditorUI::AdjustSoon);
    inventory->OnSpinnerStateChanged.Add(this, &TavrikStudioCreateEditorUI::AdjustSoon);
    // Items may have been added before the handlers were in place, so the tray is sized once right
    // away.
    AdjustInventorySize();
}

void TavrikStudioCreateEditorUI::OnFirstFrame() {
    BindInventory();
    Gui::OnInputBlockerEnabledChanged.Add(this, &TavrikStudioCreateEditorUI::SetInputBlockerEnabled);
    SetInputBlockerEnabled(false);
}

void TavrikStudioCreateEditorUI::OnDestroy() {
    // The inventory may never have been found, or may have gone first.
    if (inventory) {
        inventory->OnInventoryItemsChanged.RemoveAll(this);
        inventory->OnSpinnerStateChanged.RemoveAll(this);
    }
    Gui::OnInputBlockerEnabledChanged.RemoveAll(this);
}

void TavrikStudioCreateEditorUI::Update() {
    if (!inventory) {
        BindInventory();
    }
    const Ref<FoldoutsViewController> panel = FoldoutsViewController::Instance();
    const std::optional<float> edge = panel ? panel->LeftEdgeOnScreen() : std::nullopt;
    const std::optional<float> library = LibraryRightEdgeOnScreen();
    // The tray is laid out again only when an edge has moved. An empty optional differs from any
    // value, so opening or closing a panel counts as a change just as resizing one does.
    if (edge != sidePanelEdge || library != libraryEdge) {
        sidePanelEdge = edge;
        libraryEdge = library;
        AdjustInventorySize();
    }
    // The key is ignored while the conditions for controls do not allow it; automatic hiding below
    // goes on regardless.
    if (InputMapping::Current().toggleKeybindingsPanel.Down() && ConditionHandler::Controls.IsAllowed()) {
        ToggleInstructions(!instructionsShown);
    }
    // Repeated on every update, because the toolbar follows the selection and may move over or
    // away from the list without any event.
    ShowInstructions();
}

// Stores the wish only; ShowInstructions decides whether the list can be seen now. A list that had
// to step aside therefore returns without another key press.
void TavrikStudioCreateEditorUI::ToggleInstructions(bool shown) {
    instructionsShown = shown;
    ShowInstructions();
}

// In a small window the toolbar under the selection may find no room beside the list; the list then steps aside.
bool TavrikStudioCreateEditorUI::CoversSelectionToolbar() const {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    if (!buttons || !buttons->SelectedObjectViewController) {
        return false;
    }
    // Empty while the toolbar is hidden, and then there is nothing to cover.
    const std::optional<Rect> toolbar = buttons->SelectedObjectViewController->ShownRect();
    const Ref<UiRect> list = instructions->GetComponent<UiRect>();
    if (!toolbar || !list) {
        return false;
    }
    // The list is measured whether or not it is active. If a hidden list counted as covering
    // nothing, it would reappear on the next update, overlap again and flicker.
    const Vector3 position = list->transform->Position();
    const Vector3 scale = list->transform->WorldScale();
    const Vector2 size{list->Width() * scale.x, list->Height() * scale.y};
    return toolbar->Overlaps(
        {position.x - list->Pivot().x * size.x, position.y - list->Pivot().y * size.y, size.x, size.y});
}

// The game menu's buttons lie across the top of the window, through the list; its pages open beside it.
bool TavrikStudioCreateEditorUI::CoversGameMenu() const {
    const Ref<ContextMenuGame> menu = Gui::ContextMenuGame;
    // The menu may be open while its main row of buttons is not on show, for which the list need
    // not give way.
    if (!menu || !menu->IsOpen() || !menu->MenuMain() || !menu->MenuMain()->sceneObject->IsActiveInHierarchy()) {
        return false;
    }
    const Ref<UiRect> buttons = menu->MenuMain()->GetComponent<UiRect>();
    const Ref<UiRect> list = instructions->GetComponent<UiRect>();
    return buttons && list && buttons->ScreenRect().Overlaps(list->ScreenRect());
}

// The value is in screen units, like the side panel's left edge, and is empty while the library is
// closed. The pivot gives the share of the width to the left of the position: at x 300 with pivot
// 0.5 and a scaled width of 600, the right edge is 300 + 300 = 600.
std::optional<float> TavrikStudioCreateEditorUI::LibraryRightEdgeOnScreen() const {
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    if (!library || !library->sceneObject->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    const Ref<UiRect> panel = library->GetComponent<UiRect>();
    if (!panel) {
        return std::nullopt;
    }
    const float width = panel->Width() * panel->transform->WorldScale().x;
    return panel->transform->Position().x + (1 - panel->Pivot().x) * width;
}

void TavrikStudioCreateEditorUI::ShowInstructions() {
    // The library opens where the list stands; the list steps aside meanwhile and comes back as Tab left it.
    const bool libraryOpen =
        Gui::MainAssetsLibraryPanel && Gui::MainAssetsLibraryPanel->sceneObject->IsActiveInHierarchy();
    // instructionsShown is left untouched here, so the user's choice outlasts each reason for
    // hiding.
    const bool shown = instructionsShown && !libraryOpen && !CoversSelectionToolbar() && !CoversGameMenu();
    // Since this runs on every update, the object is touched only when its state really has to
    // change.
    if (instructions->IsActiveSelf() != shown) {
        instructions->SetActive(shown);
    }
}

void TavrikStudioCreateEditorUI::SetInputBlockerEnabled(bool enabled) {
    inputBlocker->SetActive(enabled);
}

// Several items may change within one frame; while a routine is waiting, further calls are
// dropped, and that one run covers them all.
void TavrikStudioCreateEditorUI::AdjustSoon() {
    if (!adjusting.IsRunning()) {
        adjusting = StartRoutine(AdjustOnceLaidOut());
    }
}

Task<> TavrikStudioCreateEditorUI::AdjustOnceLaidOut() {
    // Items added or removed during the frame are counted only at its end, when the inventory has
    // settled.
    co_await EndOfFrame();
    AdjustInventorySize();
}

// Each entry or spinner takes one cell and one gap. With cells of 80, a gap of 10, five entries
// and one spinner the width is 90 * 6 = 540, unless MaxInventorySize is smaller. No entries and no
// spinners give 0, which the caller treats as an empty tray.
float TavrikStudioCreateEditorUI::InventoryWidth(float cellWidth, float padding, int entries, int spinners) {
    return std::min((cellWidth + padding) * static_cast<float>(entries + spinners), MaxInventorySize);
}

void TavrikStudioCreateEditorUI::AdjustInventorySize() {
    if (!inventory || !inventoryTray) {
        return;
    }
    // Only items that are switched on take up room; the inventory may also hold null or hidden
    // ones.
    const auto shown = std::ranges::count_if(
        inventory->Items(), [](const Ref<InventoryItem>& item) { return item && item->sceneObject->IsActiveSelf(); });
    const float spacing = inventory->assetInventoryLayoutGroup->GetComponent<LineLayout>()->Spacing();
    const float entries = InventoryWidth(cellWidth, spacing, static_cast<int>(shown), inventory->numActiveSpinners());
    // Beyond the window's width the tray scrolls.
    const Ref<UiRect> parent = inventoryTray->ParentRect();
    // Without a parent rect there is no window width to respect, so the general maximum stands in
    // for it.
    const float room = parent ? parent->Width() : MaxInventorySize;
    // An empty tray takes no room at all: its frame alone would squeeze the phone's hint into a sliver.
    float width = entries > 0 ? std::min({entries + trayPadding, room, MaxInventorySize}) : 0;
    float shift = 0;
    // The library stands over the left of the window and the selection's side panel over its right: a tray that
    // would reach under either keeps between them, from the library's edge on.
    const float scale = parent ? parent->transform->WorldScale().x : 0;
    // The edges are in screen units and the tray's width is in its parent's, so they are divided
    // by the scale. The test for a positive scale keeps that division valid and also leaves this
    // block out when there is no parent.
    if ((sidePanelEdge || libraryEdge) && scale > 0) {
        const float left = parent->transform->Position().x - parent->Pivot().x * room * scale;
        // Take a parent 1000 wide at scale 2 whose left edge is at 0. A library edge at 600 gives
        // from = 300 + 12 = 312, and a side panel edge at 1600 gives to = 800 - 12 = 788. A side
        // without a panel keeps just the gap to the window's edge.
        const float from = libraryEdge ? (*libraryEdge - left) / scale + TrayGap : TrayGap;
        const float to = sidePanelEdge ? (*sidePanelEdge - left) / scale - TrayGap : room - TrayGap;
        // Tests the tray as it would lie when centred. In a room of 1000, a width of 300 spans 350
        // to 650 and may stay between 312 and 788, while a width of 600 starts at 200 and has to
        // give way.
        const bool under = (room - width) / 2 < from || (room + width) / 2 > to;
        // If the gap between the panels cannot hold even one cell with its padding, the tray stays
        // centred at its full width instead of shrinking to something unusable.
        if (under && to - from > cellWidth + trayPadding) {
            width = std::min(width, to - from);
            // The shift is measured from the centred place and puts the tray's left edge on from.
            // With from 312 and the width cut from 600 to 476, it is 312 + (476 - 1000) / 2 = 50,
            // so the tray spans 312 to 788.
            shift = from + (width - room) / 2;
        }
    }
    inventoryTray->SetWidth(width);
    // Set even when shift is 0, which brings the tray back to the middle once the panels have
    // closed. The height it stands at is kept.
    inventoryTray->SetAnchoredPosition({shift, inventoryTray->AnchoredPosition().y});
}

void TavrikStudioCreateEditorUI::PressedPlay() {
    EditorPlayButton::StartTestPlay();
}

void TavrikStudioCreateEditorUI::PressedSendToMobile() {
    SendToMobileService::Instance().OnSendToMobileButtonClicked();
}

void TavrikStudioCreateEditorUI::PressedPublish() {
    // Which checks that the draft may be published, and then enters the publish phase that opens Studio's panel.
    if (Gui::GuiEditor) {
        // Looks among inactive objects too, since the button it borrows may be hidden. Without the
        // editor's interface or that button, the press does nothing.
        if (const auto publish =
                Gui::GuiEditor->sceneObject->GetComponentInChildren<GameCoverCreatorPanelButton>(Include::Inactive)) {
            publish->OnClick();
        }
    }
}

void TavrikStudioCreateEditorUI::PressedMenu() {
    if (Gui::PauseMenu) {
        Gui::PauseMenu->PressedPauseEditor();
    }
}

void TavrikStudioCreatePreviewUI::Describe(Fields<TavrikStudioCreatePreviewUI>& fields) {
    fields.Required("defaultControlsPanelRoot", &TavrikStudioCreatePreviewUI::defaultControlsPanelRoot);
    fields.Required("aircraftControlsPanelRoot", &TavrikStudioCreatePreviewUI::aircraftControlsPanelRoot);
    fields.Method("TakeScreenshot", &TavrikStudioCreatePreviewUI::TakeScreenshot);
    fields.Method("SwitchControlsPanel", &TavrikStudioCreatePreviewUI::SwitchControlsPanel);
}

void TavrikStudioCreatePreviewUI::OnEnable() {
    Gui::OnSwitchToEditorPlay.Add(this, &TavrikStudioCreatePreviewUI::OnEditorPlay);
    // The phase event may have come just before this screen was shown.
    if (GuiPhase::SubState == GuiSubstate::EditorPlay) {
        OnEditorPlay();
    }
}

void TavrikStudioCreatePreviewUI::OnDisable() {
    Gui::OnSwitchToEditorPlay.RemoveAll(this);
}

// Null when there is no player, when the player has no controls component or when none of its
// controls is active. The other methods accept null and treat it as the ordinary controls.
ControlsInterface* TavrikStudioCreatePreviewUI::PlayerControls() {
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    return player && player->Controls ? player->Controls->ActiveControls.Get() : nullptr;
}

// The order matters. SwitchControlsPanel flips a sheet according to currentControlsInterface, so
// the controls must be read first and both sheets hidden, or the flip could pick the wrong sheet
// or close an open one.
void TavrikStudioCreatePreviewUI::OnEditorPlay() {
    currentControlsInterface = PlayerControls();
    DisableAllPanels();
    SwitchControlsPanel();
}

void TavrikStudioCreatePreviewUI::Update() {
    if (Gui::IsPlayOrSelect()) {
        ControlsInterface* controls = PlayerControls();
        if (controls != currentControlsInterface.Get()) {
            currentControlsInterface = controls;
            // A sheet on show is exchanged for the one that fits the new controls, for instance
            // when the player takes over an aircraft. If the user had closed the sheet it stays
            // closed, but the key will then open the right one.
            if (IsAnyControlsPanelActive()) {
                DisableAllPanels();
                SwitchControlsPanel();
            }
        }
    }
    if (InputMapping::Current().toggleKeybindingsPanel.Down()) {
        SwitchControlsPanel();
    }
}

bool TavrikStudioCreatePreviewUI::IsAnyControlsPanelActive() const {
    return defaultControlsPanelRoot->IsActiveSelf() || aircraftControlsPanelRoot->IsActiveSelf();
}

// Flips only the sheet that suits the current controls and leaves the other alone, so a change of
// controls needs DisableAllPanels first. A dynamic_cast of a null pointer yields null, which
// selects the default sheet.
void TavrikStudioCreatePreviewUI::SwitchControlsPanel() {
    const bool aircraft = dynamic_cast<ControlsInterfaceAircraft*>(currentControlsInterface.Get()) != nullptr;
    SceneObject& sheet = aircraft ? *aircraftControlsPanelRoot : *defaultControlsPanelRoot;
    sheet.SetActive(!sheet.IsActiveSelf());
}

void TavrikStudioCreatePreviewUI::DisableAllPanels() {
    defaultControlsPanelRoot->SetActive(false);
    aircraftControlsPanelRoot->SetActive(false);
}

void TavrikStudioCreatePreviewUI::TakeScreenshot() {
    Logging::LogCrashReport("BuildMode>Play>ScreenshotClick");
    // During a tutorial the click is still logged, but no picture is taken and there is no flash.
    if (TavrikTutorialState::IsRunning) {
        return;
    }
    SceneSnapshot::ManualScreenshot(ScreenShotSource::PlayModeByUser);
    if (Gui::GuiEditorPlay) {
        Gui::GuiEditorPlay->CameraFlash();
    }
}

void AddItemStates::Describe(Fields<AddItemStates>& fields) {
    fields.Required("hoverState", &AddItemStates::hoverState);
    fields.Required("selectedState", &AddItemStates::selectedState);
}

void AddItemStates::OnPointerEnter(PointerEvent&) {
    hoverState->SetActive(true);
}

void AddItemStates::OnPointerExit(PointerEvent&) {
    hoverState->SetActive(false);
}

// Pressing replaces the hover look with the selected one.
void AddItemStates::OnPointerDown(PointerEvent&) {
    hoverState->SetActive(false);
    selectedState->SetActive(true);
}

// Hover is cleared as well, so after a click the item looks plain until the pointer enters it
// again, even if it never left.
void AddItemStates::OnPointerUp(PointerEvent&) {
    hoverState->SetActive(false);
    selectedState->SetActive(false);
}

void StatsItemRefresher::Describe(Fields<StatsItemRefresher>& fields) {
    fields.Add("statsItems", &StatsItemRefresher::statsItems);
}

// Runs each time the object is enabled, so the figures are set up anew whenever the panel opens.
// Empty entries in the list are skipped.
void StatsItemRefresher::OnEnable() {
    for (const Ref<StatsItem>& item : statsItems) {
        if (item) {
            item->Setup();
        }
    }
}

}  // namespace tavrik
