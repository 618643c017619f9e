/*
 * Makes UI panels from templates, shows them on layers and records which panel holds which layer.
 * LoadPanel makes the panel or joins a load under way; OpenPanelInternal then hides the layer's
 * previous panel, enters the new one and shows it with a handler that takes it off its layer again
 * when it hides. This state sits in one PanelRegistry that the static methods share. Toolkit
 * panels are kept apart there and take no layer.
 */
#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <map>

#include "catalogue/localization/main_localization_service.h"
#include "core/components/init_role.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_screens.h"
#include "engine/io/format.h"
#include "engine/object/immortal.h"
#include "engine/platform/device.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "ui/framework/layouts/platform_switch.h"
#include "ui/framework/notifications/alert_notification_panel.h"
#include "ui/framework/panels/ui_toolkit_panel.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

namespace {

constexpr float ShortAlertSeconds = 2;

// The task is kept after it ends, so a later opening awaits it too and goes straight on. When the
// panel is gone, LoadPanel replaces both.
struct LoadedPanel {
    Ref<UIPanel> panel;
    Task<> loading;
};

struct PanelRegistry {
    Ref<SceneObject> uiRoot;
    std::map<std::type_index, LoadedPanel> loadedUiPanels;
    std::map<std::type_index, Ref<UIToolkitPanel>> loadedToolkitPanels;
    // At most one panel per layer. An entry can outlive its panel, so check the panel before using
    // it.
    std::map<UiLayer, Ref<UIPanel>> activeUIPanels;
};

PanelRegistry& Panels() {
    return Immortal<PanelRegistry>();
}

// Made on first need, and again if the object is gone. It is kept across scenes because the
// registry keeps the panels under it.
Transform* UiRoot() {
    Ref<SceneObject>& root = Panels().uiRoot;
    if (!root) {
        root = SceneObject::Create("UiRoot");
        root->KeepAcrossScenes();
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetSettings(UiManager::Instance()->CanvasSettings);
    }
    return root->transform;
}

template <class Base>
Ref<Base> InstantiatePanel(const std::type_info& type) {
    ResourceSet& resources = ResourceSet::App();
    const std::string className = TypeName(type);
    // In Studio, InboxPanel is looked up as InboxPanelStudio first and then as InboxPanel;
    // elsewhere only the plain name is tried.
    auto file = TavrikProduct::IsStudio() ? resources.TemplateForTag(className + "Studio") : std::nullopt;
    if (!file) {
        file = resources.TemplateForTag(className);
    }
    if (file) {
        for (Base* original : resources.LoadTemplate(*file)->template GetComponents<Base>()) {
            // GetComponents goes by the base class, so this picks the exact class; a subclass does
            // not count.
            if (typeid(*original) == type) {
                const Ref<Base> panel = Instantiate(Ref(original), UiRoot());
                panel->sceneObject->name = className;
                return panel;
            }
        }
    }
    throw std::runtime_error(Format("Unable to open UI Panel of type {0} because it is not in the map", className));
}

/// Nothing of the panel is drawn meanwhile. One that fails is destroyed, so that the next opening starts afresh.
Task<> PreparePanel(Ref<UIPanel> panel) {
    const Ref<Canvas> canvas = panel->GetCanvas();
    if (canvas) {
        canvas->SetEnabled(false);
    }
    try {
        co_await panel->Load();
        if (const Ref<IInit> initialized = panel.As<IInit>()) {
            initialized->Init();
        }
    } catch (const std::exception&) {
        // Once the object is destroyed, LoadPanel finds no panel in the entry and makes a new one.
        // The rethrow reaches the callers that await this load.
        DestroyNow(panel ? panel->sceneObject : nullptr);
        throw;
    }
    // The object goes inactive before the canvas comes back on, so the prepared panel does not
    // flash up before it is shown.
    panel->sceneObject->SetActive(false);
    if (canvas) {
        canvas->SetEnabled(true);
    }
}

UIPanel& CreatedPanel(const std::type_info& type, std::string_view complaint) {
    const auto found = Panels().loadedUiPanels.find(type);
    // Fails both for a class never loaded and for a panel destroyed since.
    if (found == Panels().loadedUiPanels.end() || !found->second.panel) {
        throw std::runtime_error(Format("Panel of type {0} {1}", TypeName(type), complaint));
    }
    return *found->second.panel;
}

void ForgetLayerOf(const Ref<UIPanel>& panel) {
    std::erase_if(Panels().activeUIPanels, [&](const auto& entry) { return entry.second == panel || !entry.second; });
}

}  // namespace

TAVRIK_REGISTER(UiManager);

void UiManager::Describe(Fields<UiManager>& fields) {
    fields.Add("InputMapping", &UiManager::InputMapping);
    fields.Add("EditorCameraSettings", &UiManager::EditorCameraSettings);
    fields.Add("MobilePlacement", &UiManager::MobilePlacement);
    fields.Add("DesktopPlacement", &UiManager::DesktopPlacement);
    fields.Add("ExtendedGizmoHandlesValues", &UiManager::ExtendedGizmoHandlesValues);
    fields.Add("CanvasSettings", &UiManager::CanvasSettings);
    fields.Add("DesktopCanvasSettings", &UiManager::DesktopCanvasSettings);
    fields.Add("selectedOutlineColour", &UiManager::selectedOutlineColour);
    fields.Add("hoveredOutlineColour", &UiManager::hoveredOutlineColour);
}

Ref<UiManager> UiManager::Instance() {
    static const Ref<UiManager> instance = ResourceSet::App().Load<UiManager>("config/ui_manager").get();
    return instance;
}

const InputMapping& InputMapping::Current() {
    return UiManager::Instance()->InputMapping;
}

void UiManager::Init() {
    // The flag is set before any work, so a second call logs and returns without adding the
    // handlers twice.
    if (std::exchange(isInitialized, true)) {
        Logging::LogError("UiManager is already initialized.");
        return;
    }
    UiRoot();
    MainLocalizationService::Instance().LanguageChanged.Add(&RichTranslationText::RefreshAll);
    LoadedScene::Loaded().Add([] {
        if (Device::Type() == DeviceType::Desktop) {
            PlatformSwitch::UpdateAllUIForPlatform();
        }
    });
}

const PlacementSettings& UiManager::Placement() const {
    return TavrikProduct::IsStudio() ? DesktopPlacement : MobilePlacement;
}

const ScaleSettings& UiManager::ActiveCanvasSettings() const {
    return TavrikProduct::IsStudio() ? DesktopCanvasSettings : CanvasSettings;
}

// A type_info lives as long as the program, so these references cannot dangle.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> UiManager::Open(const std::type_info& type, Opening opening) {
    // The caller may have returned before the load ends, so opening is held by value. If the load
    // throws, nothing is shown.
    co_await LoadPanel(type, {});
    OpenPanelInternal(type, opening);
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> UiManager::LoadPanel(const std::type_info& type, Handler<> onLoaded) {
    // A std::map keeps references valid when other entries are added, so this one survives other
    // panels being loaded during the wait.
    LoadedPanel& entry = Panels().loadedUiPanels[type];
    if (!entry.panel) {
        entry.panel = InstantiatePanel<UIPanel>(type);
        entry.loading = KeepRunning(PreparePanel(entry.panel));
    }
    // Callers that come while the panel loads await the same task, so it is made once. The copy
    // keeps this caller on its own load even if the entry gets a new one meanwhile.
    const Task<> loading = entry.loading;
    co_await loading;
    onLoaded();
}

void UiManager::OpenPanel(UIPanel& panel, UiLayer layer) {
    OpenPanelInternal(typeid(panel), {.layer = layer});
}

void UiManager::OpenPanelInternal(const std::type_info& type, const Opening& opening) {
    const Ref<UIPanel> panel = &CreatedPanel(type, "is not yet loaded.");
    auto& active = Panels().activeUIPanels;
    // Held in a Ref of its own, because hiding the panel removes its entry from the map. Checking
    // with contains adds no entry for a free layer.
    const Ref<UIPanel> previous = active.contains(opening.layer) ? active.at(opening.layer) : nullptr;
    if (previous && opening.overrideActivePanel) {
        previous->Hide();
    }

    // Before it shows, as it may hide again at once.
    ForgetLayerOf(panel);
    active[opening.layer] = panel;
    panel->transform->SetAsLastSibling();
    if (const Ref<Canvas> canvas = panel->GetCanvas()) {
        canvas->overridesSorting = true;
        if (opening.layer != UiLayer::Empty) {
            canvas->sortOrder = static_cast<int>(opening.layer);
        }
    }

    // Only a panel that freed the cursor takes it back as it goes: a notification that closes over a popup would
    // otherwise lock the cursor that the popup's buttons need.
    const auto onHide = [panel, onClose = opening.onClose, freed = opening.forceUnlockCursor] {
        // The order matters: with the layer freed and the cursor locked first, onClose can open
        // another panel, even on this layer, and neither step undoes that. The handler holds
        // copies, since opening may be gone by the time the panel hides.
        ForgetLayerOf(panel);
        if (freed) {
            TavrikScreens::LockCursor();
        }
        onClose();
    };
    panel->Show(opening.data, {panel, onHide}, previous);
    // Comes after the previous panel's hiding, whose handler may just have locked the cursor.
    if (opening.forceUnlockCursor) {
        TavrikScreens::UnlockCursor();
    }
}

void UiManager::Close(const std::type_info& type) {
    CreatedPanel(type, "is not open.").Hide();
    // Locks even if the panel never freed the cursor, unlike the handler that runs on hiding.
    TavrikScreens::LockCursor();
}

void UiManager::CloseAll() {
    CloseAllExcept({});
    TavrikScreens::LockCursor();
}

void UiManager::CloseAllExcept(const std::vector<std::type_index>& kept) {
    // A copy, because hiding a panel erases entries from the map. A panel that an onClose handler
    // opens meanwhile is not in the copy and is left open.
    const auto open = Panels().activeUIPanels;
    for (const auto& entry : open) {
        UIPanel* panel = entry.second;
        if (panel && std::ranges::count(kept, std::type_index(typeid(*panel))) == 0) {
            panel->Hide();
        }
    }
}

void UiManager::Unload(const std::type_info& type) {
    // The entry is emptied before the panel is destroyed, so the next opening builds a new one.
    // Without a panel, nothing happens.
    if (const Ref<UIPanel> panel = std::exchange(Panels().loadedUiPanels[type].panel, nullptr)) {
        ForgetLayerOf(panel);
        Destroy(panel->sceneObject);
    }
}

bool UiManager::HasOpenPanels() {
    return std::ranges::any_of(Panels().activeUIPanels, [](const auto& entry) { return entry.second.IsAlive(); });
}

bool UiManager::HasOpenPanelsBesidesAlerts() {
    return std::ranges::any_of(Panels().activeUIPanels, [](const auto& entry) {
        return entry.second.IsAlive() && !dynamic_cast<const AlertNotificationPanel*>(entry.second.Get());
    });
}

std::optional<UiLayer> UiManager::GetLayer(const UIPanel& panel) {
    for (const auto& [layer, open] : Panels().activeUIPanels) {
        if (open == &panel) {
            return layer;
        }
    }
    return std::nullopt;
}

std::optional<UiLayer> UiManager::GetLayer(const std::type_info& type) {
    const UIPanel* panel = FindOpen(type);
    return panel ? GetLayer(*panel) : std::nullopt;
}

UIPanel* UiManager::FindOpen(const std::type_info& type) {
    for (const auto& entry : Panels().activeUIPanels) {
        UIPanel* panel = entry.second;
        if (panel && typeid(*panel) == type) {
            return panel;
        }
    }
    return nullptr;
}

Ref<UIPanel> UiManager::GetActivePanelWithEscapeKeyEnabled() {
    Ref<UIPanel> taker;
    std::uint16_t highest = 0;
    for (const auto& [layer, panel] : Panels().activeUIPanels) {
        const auto rank = static_cast<std::uint16_t>(layer);
        // Starting from 0 with >= lets a layer of rank 0 win too. The rank is unsigned, so a
        // negative layer value would wrap to a high one, -1 to 65535.
        if (panel && panel->ConsumesEscapeKey() && rank >= highest) {
            taker = panel;
            highest = rank;
        }
    }
    return taker;
}

void UiManager::OpenToolkitPanel(const std::type_info& type, const UiData& data) {
    // Made on first use and then reused. There is no load to await and no layer entry, so
    // HasOpenPanels and CloseAll do not see it.
    Ref<UIToolkitPanel>& panel = Panels().loadedToolkitPanels[type];
    if (!panel) {
        panel = InstantiatePanel<UIToolkitPanel>(type);
    }
    panel->sceneObject->SetActive(true);
    if (data) {
        panel->Show(data);
    } else {
        panel->Show();
    }
}

void UiManager::CloseToolkitPanel(UIToolkitPanel& panel) {
    panel.Close();
}

void UiManager::ShowAlert(std::string message, float duration, AlertNotificationTypeEnum alertType, bool boldText,
                          bool overridePanel) {
    const AlertNotificationUIData alert{
        .Message = std::move(message), .Duration = duration, .AlertType = alertType, .BoldText = boldText};
    // The last argument leaves the cursor alone, so a toast neither frees it on showing nor locks
    // it on hiding.
    OpenPanel<AlertNotificationPanel>(alert, {}, UiLayer::Notifications, overridePanel, false);
}

void UiManager::ShowShortAlert(std::string message, AlertNotificationTypeEnum alertType, bool boldText,
                               bool overridePanel) {
    ShowAlert(std::move(message), ShortAlertSeconds, alertType, boldText, overridePanel);
}

}  // namespace tavrik
