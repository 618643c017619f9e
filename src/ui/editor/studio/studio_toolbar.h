#pragma once

#include <map>

#include "engine/scene/component.h"

namespace tavrik {

class ContextMenuGame;

class ExtendedGizmo;
class TavrikStudioToggleButton;
class TavrikStudioToggleGroup;
class ToggleText;

enum class TavrikStudioToolbarType { AssetLibrary, Terrain, Style, Settings, Loadout };

/// Studio's top bar of five tabs, each opening its window. Others open, close and ask about them through it.
class ToolbarController : public Component {
public:
    static void Describe(Fields<ToolbarController>& fields);
    /// The one of the live game scene; null without one.
    static Ref<ToolbarController> Instance() { return instance; }

    Ref<TavrikStudioToggleGroup> toggleGroup;
    Ref<TavrikStudioToggleButton> assetLibraryToggle;
    Ref<TavrikStudioToggleButton> terrainToggle;
    Ref<TavrikStudioToggleButton> styleToggle;
    Ref<TavrikStudioToggleButton> settingsToggle;
    Ref<TavrikStudioToggleButton> loadoutToggle;

    bool ToolBarHasAnyOpenTab() const;
    /// Every tab, the excluded ones too.
    void DeactivatePanel();
    void SetPanelOpen(TavrikStudioToolbarType panelType, bool open);
    void OpenLoadOutsPanel() { SetPanelOpen(TavrikStudioToolbarType::Loadout, true); }

private:
    void OnWake() override;

    static inline Ref<ToolbarController> instance;
    std::map<TavrikStudioToolbarType, Ref<TavrikStudioToggleButton>> panelsByType;
};

/// The terrain tab's window: terrain editing goes on while it shows.
class TerrainToolPanel : public Component {
public:
    static void Describe(Fields<TerrainToolPanel>& fields);

    Ref<SceneObject> terrainHeightSlider;
    void OnSetTerrainEnabled(bool isEnabled);

private:
    void OnEnable() override;
    void OnDisable() override;
    Task<> RebuildAtEndOfFrame();
};

/// The top bar's button that switches the handles' snapping, and says whether it is on.
class SnappingToggle : public Component {
public:
    static void Describe(Fields<SnappingToggle>& fields);

    Ref<tavrik::ToggleText> snappingToggleText;

    void ChangeToggle();
    void OnSnappingChanged(bool snappingEnabled);

private:
    void OnEnable() override;
    Task<> FindGizmo();

    ExtendedGizmo* extendedGizmo = nullptr;
};

/// Until Studio has panels of its own, its tabs show the phone's: the library, the game menu's terrain and style pages,
/// and the game menu. A tab goes off when its panel closes by itself.
class StudioTabWindows : public Component {
public:
    static void Describe(Fields<StudioTabWindows>& fields);

    void OnLibraryTab(bool on);
    void OnTerrainTab(bool on);
    void OnStyleTab(bool on);
    void OnSettingsTab(bool on);
    void OnLoadoutTab(bool on);

private:
    void Update() override;
    /// Opens the game menu on that page for the tab, or closes it when the tab that opened it goes off.
    void OnGameMenuTab(bool on, TavrikStudioToolbarType tab, void (ContextMenuGame::*showPage)());
    void OpenGameMenu();
    void CloseGameMenu();

    TavrikStudioToolbarType gameMenuTab = TavrikStudioToolbarType::Settings;
    bool gameMenuOpenedHere = false;
};

}  // namespace tavrik
