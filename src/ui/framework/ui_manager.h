#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/config/camera_settings.h"
#include "core/config/handles_values.h"
#include "core/config/input_mapping.h"
#include "core/config/placement_settings.h"
#include "engine/math/color.h"
#include "engine/templates/resources.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/framework/notifications/alert_notification_type.h"
#include "ui/framework/panels/ui_layer.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class UIToolkitPanel;

/// Owns every screen and popup, and knows which one is open on each layer. A panel is made on its first use and then
/// kept, from the template named for its class: `InboxPanel` is the one inbox_panel.xml in any folder, and in Studio
/// inbox_panel_studio.xml if there is one. The asset itself, config/ui_manager, holds the app-wide settings.
class UiManager : public ConfigAsset {
public:
    static void Describe(Fields<UiManager>& fields);
    static Ref<UiManager> Instance();

    tavrik::InputMapping InputMapping;
    CameraSettings EditorCameraSettings;
    PlacementSettings MobilePlacement;
    PlacementSettings DesktopPlacement;
    HandlesValues ExtendedGizmoHandlesValues;
    ScaleSettings CanvasSettings;
    ScaleSettings DesktopCanvasSettings;
    Color selectedOutlineColour{0.8f, 0.8f, 0.8f, 0.8f};
    Color hoveredOutlineColour{0.35f, 0.35f, 0.35f, 0.35f};

    void Init();
    const ScaleSettings& ActiveCanvasSettings() const;
    const PlacementSettings& Placement() const;

    /// Shows the panel inside the call, unless its first OnLoad has to wait. A failure is reported, not thrown.
    template <std::derived_from<UIPanel> T>
    static void OpenPanel(UiData data, Handler<> onClose, UiLayer layer, bool overrideActivePanel = true,
                          bool forceUnlockCursor = true) {
        Open(typeid(T), {std::move(data), std::move(onClose), layer, overrideActivePanel, forceUnlockCursor});
    }
    template <std::derived_from<UIPanel> T>
    static void OpenPanel(UiLayer layer) {
        OpenPanel<T>({}, {}, layer);
    }
    template <std::derived_from<UIPanel> T>
    static void OpenPanel(UiData data, UiLayer layer) {
        OpenPanel<T>(std::move(data), {}, layer);
    }
    template <std::derived_from<UIPanel> T>
    static void OpenPanel(Handler<> onClose, UiLayer layer) {
        OpenPanel<T>({}, std::move(onClose), layer);
    }
    /// Throws unless the manager has made a panel of that class.
    static void OpenPanel(UIPanel& panel, UiLayer layer);
    /// Makes the panel without showing it.
    template <std::derived_from<UIPanel> T>
    static Task<> LoadPanelAsync(Handler<> onLoadedCallback = {}) {
        return KeepRunning(LoadPanel(typeid(T), std::move(onLoadedCallback)));
    }
    template <std::derived_from<UIPanel> T>
    static void UnloadPanel() {
        Unload(typeid(T));
    }

    /// These throw for a class that was never opened.
    static void ClosePanel(UIPanel& panel) { Close(typeid(panel)); }
    template <std::derived_from<UIPanel> T>
    static void ClosePanel() {
        Close(typeid(T));
    }
    static void CloseAll();
    /// `CloseAllExcept({typeid(LoadingScreen)})`.
    static void CloseAllExcept(const std::vector<std::type_index>& kept);

    // These go by the exact class, and see only panels that are open.
    static bool HasOpenPanels();
    /// Leaves out the toasts, which go by themselves and wait for no answer.
    static bool HasOpenPanelsBesidesAlerts();
    static std::optional<UiLayer> GetLayer(const UIPanel& panel);
    static std::optional<UiLayer> GetLayer(const std::type_info& type);
    template <std::derived_from<UIPanel> T>
    static Ref<T> GetPanel() {
        return static_cast<T*>(FindOpen(typeid(T)));
    }
    template <std::derived_from<UIPanel> T>
    static Ref<T> GetInstanceOfType() {
        return GetPanel<T>();
    }
    template <std::derived_from<UIPanel> T>
    static bool IsPanelOpen() {
        return FindOpen(typeid(T)) != nullptr;
    }
    /// The topmost that takes it; but Empty and Background count as above all other layers.
    static Ref<UIPanel> GetActivePanelWithEscapeKeyEnabled();

    template <std::derived_from<UIToolkitPanel> T>
    static void OpenPanel(const UiData& data = {}) {
        OpenToolkitPanel(typeid(T), data);
    }
    static void CloseToolkitPanel(UIToolkitPanel& panel);

    /// A toast with a text that is already localized. A duration of 0 is the usual one. Unless it overrides, it is
    /// dropped while another shows.
    static void ShowAlert(std::string message, float duration = 0,
                          AlertNotificationTypeEnum alertType = AlertNotificationTypeEnum::Info, bool boldText = true,
                          bool overridePanel = false);
    static void ShowShortAlert(std::string message,
                               AlertNotificationTypeEnum alertType = AlertNotificationTypeEnum::Info,
                               bool boldText = true, bool overridePanel = false);

private:
    struct Opening {
        UiData data;
        Handler<> onClose;
        UiLayer layer = UiLayer::Empty;
        bool overrideActivePanel = true;
        bool forceUnlockCursor = true;
    };

    static Task<> Open(const std::type_info& type, Opening opening);
    static Task<> LoadPanel(const std::type_info& type, Handler<> onLoaded);
    static void OpenPanelInternal(const std::type_info& type, const Opening& opening);
    static void OpenToolkitPanel(const std::type_info& type, const UiData& data);
    static void Close(const std::type_info& type);
    static void Unload(const std::type_info& type);
    static UIPanel* FindOpen(const std::type_info& type);

    bool isInitialized = false;
};

}  // namespace tavrik
