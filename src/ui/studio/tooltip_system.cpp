/*
 * Shows and hides Studio's tooltips by polling the mouse in Update. When the mouse has moved, the
 * first graphic under it is asked for an ITooltip, and a change of tooltip hides the old one
 * before the new one is shown. A press hides the tooltip but leaves it remembered as hovered, so
 * it stays hidden until the mouse has left the control and come back. The blocker names are shared
 * through a static set, and while it holds one, Update does nothing.
 */
#include "ui/studio/tooltip_system.h"

#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/hit_test.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioTooltip);
TAVRIK_REGISTER(TooltipSystem);

void TavrikStudioTooltip::Describe(Fields<TavrikStudioTooltip>& fields) {
    fields.Add("_tooltipSceneObject", &TavrikStudioTooltip::_tooltipSceneObject);
}

void TooltipSystem::Describe(Fields<TooltipSystem>&) {}

// Built at first use, so it exists for whichever caller comes first. Being a set, it does not
// count: a name blocked twice is free after one unblocking, while two different names must both be
// lifted.
std::set<std::string>& TooltipSystem::Blockers() {
    static std::set<std::string> toolTipBlockers;
    return toolTipBlockers;
}

void TooltipSystem::OnFirstFrame() {
    // Drops names left over from an earlier tooltip system, which would otherwise block this one
    // from the start.
    Blockers().clear();
    if (!TavrikProduct::IsStudio()) {
        SetEnabled(false);
    }
}

void TooltipSystem::Update() {
    if (IsBlocked()) {
        return;
    }
    const Vector2 mouse = Input::MousePosition();
    const Vector3 position{mouse.x, mouse.y, 0};
    // The limit is on the squared length, so it stands for a move of 0.00001; a move of one whole
    // unit gives 1 and passes.
    if ((position - lastMousePosition).LengthSquared() >= 1e-10f) {
        UpdateCurrentHoveredSceneObject();
    }
    if (hoveredTooltip && hoveredTooltip->TooltipSceneObject() &&
        hoveredTooltip->TooltipSceneObject()->IsActiveSelf() && Input::WasPressed(KeyCode::MouseLeft)) {
        OnPointerDownTooltip(hoveredTooltip);
    }
    // Not reached while blocked, so a move made in that time still counts as one in the first
    // Update afterwards.
    lastMousePosition = position;
}

void TooltipSystem::UpdateCurrentHoveredSceneObject() {
    const std::vector<Ref<Graphic>> under = GraphicsAt(Input::MousePosition());
    if (under.empty()) {
        if (lastHoveredTooltip) {
            OnPointerExitTooltip(lastHoveredTooltip);
        }
        if (hoveredTooltip && hoveredTooltip != lastHoveredTooltip.Get()) {
            OnPointerExitTooltip(hoveredTooltip);
        }
        hoveredSceneObject = nullptr;
        hoveredTooltip = nullptr;
        lastHoveredTooltip = nullptr;
        return;
    }
    hoveredSceneObject = under.front()->sceneObject;
    // Only the graphic's own object is asked, not its parents: a graphic without a tooltip in
    // front of a control that has one counts as no tooltip.
    hoveredTooltip = hoveredSceneObject->GetComponent<ITooltip>();
    if (hoveredTooltip == lastHoveredTooltip.Get()) {
        return;
    }
    // Hiding comes first, so that two controls that share one tooltip object end with it shown.
    if (lastHoveredTooltip) {
        OnPointerExitTooltip(lastHoveredTooltip);
        lastHoveredTooltip = nullptr;
    }
    if (hoveredTooltip) {
        OnPointerEnterTooltip(hoveredTooltip);
        lastHoveredTooltip = hoveredTooltip;
    }
}

bool TooltipSystem::HasObject(ITooltip* tooltip) {
    if (tooltip && tooltip->TooltipSceneObject()) {
        return true;
    }
    Logging::Log("[" + sceneObject->name + "] a control is missing its tooltip object", LogLevel::Warning, this);
    return false;
}

void TooltipSystem::OnPointerEnterTooltip(ITooltip* tooltip) {
    if (HasObject(tooltip)) {
        tooltip->TooltipSceneObject()->SetActive(true);
    }
}

void TooltipSystem::OnPointerExitTooltip(ITooltip* tooltip) {
    if (HasObject(tooltip)) {
        tooltip->TooltipSceneObject()->SetActive(false);
    }
}

void TooltipSystem::OnPointerDownTooltip(ITooltip* tooltip) {
    OnPointerExitTooltip(tooltip);
}

}  // namespace tavrik
