#pragma once

#include <set>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

/// A control that has a tooltip, which the tooltip system shows while the mouse rests on it.
class ITooltip {
public:
    virtual ~ITooltip() = default;
    virtual Ref<SceneObject> TooltipSceneObject() const = 0;
};

/// The tooltip of a control: put it on the control's own object, with the tooltip's object hidden in the layout.
class TavrikStudioTooltip : public Component, public ITooltip {
public:
    static void Describe(Fields<TavrikStudioTooltip>& fields);
    Ref<SceneObject> TooltipSceneObject() const override { return _tooltipSceneObject; }

private:
    Ref<SceneObject> _tooltipSceneObject;
};

/// Shows the tooltip of the control under the mouse, and hides it when the mouse leaves or clicks. Anything may
/// suspend it by name, as an open menu does. Only in Studio.
class TooltipSystem : public Component {
public:
    static void Describe(Fields<TooltipSystem>& fields);

    static void SetTooltipsBlockedBy(const std::string& blocker) { Blockers().insert(blocker); }
    static void SetTooltipsUnBlockedBy(const std::string& blocker) { Blockers().erase(blocker); }
    static bool IsBlocked() { return !Blockers().empty(); }

    void OnPointerEnterTooltip(ITooltip* tooltip);
    void OnPointerExitTooltip(ITooltip* tooltip);
    void OnPointerDownTooltip(ITooltip* tooltip);
    void UpdateCurrentHoveredSceneObject();

private:
    static std::set<std::string>& Blockers();

    void OnFirstFrame() override;
    void Update() override;
    /// Whether the tooltip has an object; warns when it has none.
    bool HasObject(ITooltip* tooltip);

    Ref<SceneObject> hoveredSceneObject;
    Ref<ITooltip> hoveredTooltip;
    Ref<ITooltip> lastHoveredTooltip;
    Vector3 lastMousePosition{-1, -1, 0};
};

}  // namespace tavrik
