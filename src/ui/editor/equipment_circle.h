#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class Image;
class X_EquipmentHolder;

/// Marks an equipment holder on the screen while something that fits it is dragged nearby.
class EquipmentCircle : public Panel, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<EquipmentCircle>& fields);

    void Initialization(X_EquipmentHolder& holder);
    void SwitchOnOff(bool on);
    /// A full disc under the pointer, and else a ring.
    void ActivateCircle(bool on);

    void OnPointerEnter(PointerEvent&) override { StartRoutine(PointAt(true)); }
    void OnPointerExit(PointerEvent&) override { StartRoutine(PointAt(false)); }

private:
    void Update() override;
    float WantedSize(Vector3 screenPoint) const;
    Task<> PointAt(bool isOver);

    Ref<Image> image;
    float lightAlpha = 1;
    float alpha = 1;
    Ref<X_EquipmentHolder> equipmentHolder;
    bool activated = false;
};

/// The parent of all circles.
class EquipmentCircles : public Component {
public:
    std::vector<Ref<EquipmentCircle>> assignmentCircles;

    void Initialization() { assignmentCircles.clear(); }
    void AddEquipmentCircle(EquipmentCircle& circle) { assignmentCircles.emplace_back(&circle); }
    /// Destroys it. Null is ignored.
    void RemoveEquipmentCircle(EquipmentCircle* circle);
};

}  // namespace tavrik
