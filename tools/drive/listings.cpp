/*
 * Writes the text reports that the driver hands out: the controls and texts on screen, the placed
 * assets, and one object in detail. ListVisible starts from the visible graphics, climbs from each
 * to the object that takes the pointer, and asks ReachFor whether it can be reached. Positions on
 * screen are flipped to count from the top left, so that they can be given back to the driver as
 * points.
 */
#include "tools/drive/listings.h"

#include <fmt/format.h>

#include <set>

#include "engine/inspection/placed_assets.h"
#include "engine/platform/screen.h"
#include "engine/scene/layer_mask.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/hit_test.h"
#include "tools/drive/targets.h"

namespace tavrik {
namespace {

// The engine's y grows upwards, so the top edge is taken from the screen's height: on a screen 720
// high, an area at y 100 and 50 high is listed at 570.
std::string AreaText(Rect area) {
    return fmt::format("at {:.0f} {:.0f} size {:.0f}x{:.0f}", area.x, Screen::Size().y - area.Max().y, area.width,
                       area.height);
}

std::string VectorText(Vector3 vector) {
    return fmt::format("{:.2f} {:.2f} {:.2f}", vector.x, vector.y, vector.z);
}

// Begins with a space where there is a value, because ControlLine puts it straight after the area.
std::string ControlValue(Component& component) {
    if (const auto* toggle = dynamic_cast<Toggle*>(&component)) {
        return toggle->IsOn() ? " on" : " off";
    }
    if (const auto* slider = dynamic_cast<Slider*>(&component)) {
        return fmt::format(" {} of {}..{}", slider->Value(), slider->MinValue(), slider->MaxValue());
    }
    if (const auto* field = dynamic_cast<InputField*>(&component)) {
        return field->IsFocused() ? " focused" : "";
    }
    return "";
}

/// The component through which the object takes the pointer, if any.
Component* PointerTakerOn(const SceneObject& object) {
    if (const auto control = object.GetComponent<Control>()) {
        return control;
    }
    for (const auto& component : object.Components()) {
        Component* candidate = component.get();
        if (dynamic_cast<PointerDownListener*>(candidate) || dynamic_cast<PointerClickListener*>(candidate) ||
            dynamic_cast<DragListener*>(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

std::string ControlLine(Component& taker, Rect area) {
    // Null for a mere listener, which is therefore never marked as disabled.
    const auto* control = dynamic_cast<Control*>(&taker);
    return fmt::format("{} \"{}\" {}{}{}\n", TypeName(typeid(taker)), taker.sceneObject->name, AreaText(area),
                       ControlValue(taker), control && !control->AcceptsInput() ? " disabled" : "");
}

}  // namespace

std::string ListVisible() {
    std::string lines;
    // Several graphics can lead to the same control, as a button's background and its label do;
    // this keeps it to one line.
    std::set<Component*> listed;
    for (const auto& [graphic, area] : VisibleGraphics()) {
        Component* taker = nullptr;
        // Stops at the nearest taker, even if it turns out to be disabled, so nothing further up
        // is listed in its place.
        for (Transform* level = graphic->transform; level && !taker; level = level->Parent()) {
            taker = PointerTakerOn(*level->sceneObject);
        }
        // The insertion comes last, so only active takers are remembered. One that then proves out
        // of reach is not tried again through another graphic.
        if (taker && taker->IsActiveAndEnabled() && listed.insert(taker).second) {
            const auto rect = taker->GetComponent<UiRect>();
            // The control's own area, cut to the safe area, since the graphic that led here may be
            // only a part of it. Without a UiRect the graphic's area has to do.
            const Rect whole = rect ? rect->ScreenRect().Intersection(Screen::SafeArea()) : area;
            if (ReachFor({taker->sceneObject, whole}).point) {
                lines += ControlLine(*taker, whole);
            }
        }
        const std::string text = VisibleTextOf(*graphic);
        if (!text.empty()) {
            // A covered text is still listed and marked as such, whereas a control out of reach is
            // left out.
            const Reach reach = ReachFor({graphic->sceneObject, area});
            lines += fmt::format("  text \"{}\" ({}) {}{}\n", text, graphic->sceneObject->name, AreaText(area),
                                 reach.point ? "" : " covered");
        }
    }
    return lines;
}

std::string ListAssets() {
    std::string lines;
    // The hook may be unset, in which case the list is empty.
    for (const auto& [slug, object] : listPlacedAssets ? listPlacedAssets() : std::vector<PlacedAsset>()) {
        const auto point = ScreenPointOf(*object);
        // The world position is given for each asset, and a screen point only where there is one.
        lines +=
            fmt::format("{} \"{}\" position {} {}\n", slug, object->name, VectorText(object->transform->Position()),
                        point ? fmt::format("screen {:.0f} {:.0f}", point->x, Flipped(*point).y) : "off screen");
    }
    return lines;
}

std::string DescribeObject(const SceneObject& object) {
    const Transform& transform = *object.transform;
    std::string lines = fmt::format("{}{}, layer {}\n  position {}, rotation {}, scale {}\n", object.Path(),
                                    object.IsActiveInHierarchy() ? "" : " (inactive)", NameOfLayer(object.Layer()),
                                    VectorText(transform.Position()), VectorText(transform.EulerAngles()),
                                    VectorText(transform.LocalScale()));
    for (const auto& owned : object.Components()) {
        // Through the reference, typeid gives the component's actual class rather than Component.
        const Component& component = *owned;
        lines += fmt::format("  {}{}\n", TypeName(typeid(component)), component.IsEnabled() ? "" : " (disabled)");
        for (const std::string& field : InspectFields(component)) {
            lines += "    " + field + "\n";
        }
    }
    // Goes one level down. A child is marked by its own switch alone, while the first line also
    // takes the parents into account, so a child of an inactive object may carry no mark.
    for (const Transform* child : transform.ChildrenInPlace()) {
        lines += fmt::format("  child \"{}\"{}\n", child->sceneObject->name,
                             child->sceneObject->IsActiveSelf() ? "" : " (inactive)");
    }
    return lines;
}

}  // namespace tavrik
