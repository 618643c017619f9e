/*
 * Draws a circle on the screen over an equipment holder and lets the pointer pick that holder.
 * Update moves and sizes the circle each frame, while pointer enter and exit start PointAt, which
 * waits a frame and then changes both the circle's look and the holder stored in X_Assets.
 * Initialization must supply the holder first, since Update does nothing without one.
 */
#include "ui/editor/equipment_circle.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_equipment_holder.h"
#include "controls/cameras/cameras.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(EquipmentCircle);
TAVRIK_REGISTER(EquipmentCircles);

void EquipmentCircle::Describe(Fields<EquipmentCircle>& fields) {
    fields.Base<Panel>();
    fields.Required("image", &EquipmentCircle::image);
    fields.Add("lightAlpha", &EquipmentCircle::lightAlpha);
    fields.Add("alpha", &EquipmentCircle::alpha);
}

void EquipmentCircle::Initialization(X_EquipmentHolder& holder) {
    equipmentHolder = &holder;
    SwitchOnOff(false);
}

void EquipmentCircle::SwitchOnOff(bool on) {
    if (!on) {
        ActivateCircle(false);
        // Update eases from the current scale, so a circle left at zero grows in when it is next
        // switched on.
        transform->SetLocalScale(Vector3::Zero);
    }
    sceneObject->SetActive(on);
}

void EquipmentCircle::ActivateCircle(bool on) {
    activated = on;
    image->hollow = !on;
    image->color.a = on ? alpha : lightAlpha;
}

Task<> EquipmentCircle::PointAt(bool isOver) {
    // A finger that lifts also leaves, and its drop comes a frame later.
    if (!isOver && Input::TouchCount() > 0 && Input::Touches().front().HasEnded()) {
        co_return;
    }
    co_await NextFrame();
    ActivateCircle(isOver);
    // An exit clears the shared holder only while it is still this circle's own. A late exit
    // therefore can't undo the enter of another circle.
    if (isOver || X_Assets::ActivatedEquipmentHolder == equipmentHolder) {
        X_Assets::SetActivatedEquipmentHolder(isOver ? equipmentHolder : nullptr);
    }
}

float EquipmentCircle::WantedSize(Vector3 screenPoint) const {
    constexpr float FarthestDrag = 5;
    constexpr float SizeOverMarker = 0.75f;
    const Ref<X_Asset> dragged = SelectAndDrag::DraggedAsset();
    const bool isSeen = screenPoint.z > 0 && Rect::FromCorners({}, Screen::Size()).Contains(screenPoint.XY());
    // With nothing dragged, distance doesn't count and the circle only has to be on the screen.
    const bool isNear = !dragged || Distance(dragged->transform->Position(),
                                             equipmentHolder->Asset->transform->Position()) <= FarthestDrag;
    return isSeen && isNear ? (equipmentHolder->HasMarker() ? SizeOverMarker : 1) : 0;
}

void EquipmentCircle::Update() {
    constexpr float Swell = 1.2f, PulseRate = 10, PulseSize = 0.05f, EasingRate = 20;
    if (!equipmentHolder) {
        return;
    }
    const Vector3 screenPoint = Cameras::ActiveCamera->WorldToScreen(equipmentHolder->transform->Position());
    transform->SetPosition(screenPoint.WithZ(0));
    float size = WantedSize(screenPoint);
    if (activated) {
        // Over a holder with a marker, 0.75 * 1.2 gives 0.9, which then swings between 0.85 and
        // 0.95.
        size = size * Swell + std::sin(PulseRate * Clock::Now()) * PulseSize;
    }
    // At 60 frames a second, each step covers a third of the remaining gap.
    transform->SetLocalScale(Lerp(transform->LocalScale(), {size, size, 1}, Clock::DeltaTime() * EasingRate));
}

void EquipmentCircles::RemoveEquipmentCircle(EquipmentCircle* circle) {
    if (circle) {
        std::erase(assignmentCircles, circle);
        Destroy(circle->sceneObject);
    }
}

}  // namespace tavrik
