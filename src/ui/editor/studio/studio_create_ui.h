#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class ControlsInterface;
class Inventory;
class StatsItem;
class TavrikStudioCreateEditorUI;
class TavrikStudioCreatePreviewUI;
class TavrikStudioPublishSettingsPanel;
class UiRect;

/// Studio's two screens of the game scene, the editor's and the test play's, following the interface's phase; entering
/// publishing opens Studio's publish panel.
class TavrikStudioCreateUI : public Component {
public:
    enum class State { Editor, EditorPlay, PlayPlay, EditorPublish };

    static void Describe(Fields<TavrikStudioCreateUI>& fields);

    State state = State::Editor;

    void SetUIState(State newState);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void ApplyState();

    Ref<TavrikStudioCreateEditorUI> editorUi;
    Ref<TavrikStudioCreatePreviewUI> previewUi;
    Ref<TavrikStudioPublishSettingsPanel> publishPanel;
};

/// While building: the tray, the list of keys that Tab shows and hides, the blocker that takes the pointer while the
/// interface asks, and the play, send-to-phone and publish buttons.
class TavrikStudioCreateEditorUI : public Component {
public:
    static void Describe(Fields<TavrikStudioCreateEditorUI>& fields);

    static constexpr float MaxInventorySize = 1480;

    /// The tray's width for that many entries and spinners, each taking a cell and the paddings around it.
    static float InventoryWidth(float cellWidth, float padding, int entries, int spinners);

    void ToggleInstructions(bool shown);
    void SetInputBlockerEnabled(bool enabled);
    void AdjustInventorySize();

    void PressedPlay();
    void PressedSendToMobile();
    void PressedPublish();
    void PressedMenu();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Update() override;
    void BindInventory();
    /// A new entry is measured once it has been laid out, at the end of the frame.
    void AdjustSoon();
    Task<> AdjustOnceLaidOut();
    void ShowInstructions();
    bool CoversSelectionToolbar() const;
    bool CoversGameMenu() const;
    std::optional<float> LibraryRightEdgeOnScreen() const;

    Ref<SceneObject> instructions;
    bool instructionsShown = true;  ///< As Tab or the phase left the list; it stands aside for what opens over it.
    Ref<Inventory> inventory;
    Ref<SceneObject> inputBlocker;
    Ref<UiRect> inventoryTray;           ///< The inventory's own, which takes the width.
    float trayPadding = 0;               ///< Of the tray around its entries: the library button and the margins.
    float cellWidth = 68;                ///< Of an entry or a spinner, which the bar's row lays out in a line.
    std::optional<float> sidePanelEdge;  ///< The selection's side panel's left edge on screen, while it shows.
    std::optional<float> libraryEdge;    ///< The library's right edge on screen, while it shows.
    TaskHandle adjusting;
};

/// While test-playing: the key sheet of the played character or aircraft, and the screenshot.
class TavrikStudioCreatePreviewUI : public Component {
public:
    static void Describe(Fields<TavrikStudioCreatePreviewUI>& fields);

    void TakeScreenshot();
    bool IsAnyControlsPanelActive() const;
    void SwitchControlsPanel();
    void DisableAllPanels();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnEditorPlay();
    static ControlsInterface* PlayerControls();

    Ref<SceneObject> defaultControlsPanelRoot;
    Ref<SceneObject> aircraftControlsPanelRoot;
    Ref<ControlsInterface> currentControlsInterface;
};

/// The hover and pressed looks of an add button.
class AddItemStates : public Component,
                      public PointerEnterListener,
                      public PointerExitListener,
                      public PointerDownListener,
                      public PointerUpListener {
public:
    static void Describe(Fields<AddItemStates>& fields);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    Ref<SceneObject> hoverState;
    Ref<SceneObject> selectedState;
};

/// Sets its property widgets up again each time it is shown, so that they show the values of now.
class StatsItemRefresher : public Component {
public:
    static void Describe(Fields<StatsItemRefresher>& fields);

private:
    void OnEnable() override;

    std::vector<Ref<StatsItem>> statsItems;
};

}  // namespace tavrik
