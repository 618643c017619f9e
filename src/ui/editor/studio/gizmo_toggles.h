#pragma once

#include <array>
#include <vector>

#include "editor/handles/handle_types.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "ui/studio/tooltip_system.h"

namespace tavrik {

class Toggle;
class UiRect;

/// Chooses one kind of Studio's handles while it is on.
class HandleToggle : public Component, public ITooltip {
public:
    static void Describe(Fields<HandleToggle>& fields);

    HandleType type = HandleType::POSITION;
    Ref<tavrik::Toggle> toggle;
    Event<bool> onToggleValueChange;

    Ref<SceneObject> TooltipSceneObject() const override { return _tooltipSceneObject; }
    bool IsOn() const;
    bool Interactable() const;
    HandleType Type() const { return type; }
    bool Enabled() const { return Interactable(); }
    void SetEnabled(bool on);
    /// Sets the toggle without telling anyone.
    void SetQuietly(bool on);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnValueChanged(bool isOn);

    Ref<SceneObject> _tooltipSceneObject;
};

/// Goes back to dragging the selection freely, without handles.
class FreeTransformToggle : public Component, public ITooltip {
public:
    static void Describe(Fields<FreeTransformToggle>& fields);

    Ref<tavrik::Toggle> toggle;
    Ref<SceneObject> TooltipSceneObject() const override { return _tooltipSceneObject; }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnValueChanged(bool isOn);

    Ref<SceneObject> _tooltipSceneObject;
};

/// The toolbar's drop-down menu, below it or above it when the toolbar sits low over the inventory bar.
class GizmoContextualSubMenu : public Component {
public:
    static void Describe(Fields<GizmoContextualSubMenu>& fields);

    Ref<SceneObject> subMenuRoot;
    Ref<tavrik::Toggle> subMenuButton;
    std::vector<Ref<SceneObject>> multiSelectOptions;  ///< Only for two or more selected assets.
    Ref<UiRect> belowMenuPosition;
    Ref<UiRect> gizmoGroupingBar;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    void OnToggle(bool isOn);

    std::array<Vector3, 4> menuBarCorners{};
    std::array<Vector3, 4> inventoryCorners{};
    Ref<UiRect> subMenuRootRectTransform;
};

/// Flips whether a group turns and scales about its middle or each asset about its own.
class PivotGroupToggle : public Component {
public:
    static void Describe(Fields<PivotGroupToggle>& fields);
    void ChangePivot();
};

/// Flips whether a group stops at its first asset's limit or each asset goes on to its own.
class RelativeGroupToggle : public Component {
public:
    static void Describe(Fields<RelativeGroupToggle>& fields);
    void ChangeRelative();
};

}  // namespace tavrik
