/*
 * Keeps one finger on the screen for as long as a bound key is held. Update lands it on the middle
 * of the rectangle in one frame and pushes it from that landing point in later ones, and Lift
 * takes it off. The ids in use sit in a set shared by all instances, which IsKey reads.
 */
#include "engine/ui/controls/key_finger.h"

#include <algorithm>
#include <set>

#include "engine/input/input_feed.h"
#include "engine/platform/device.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/pointers.h"

namespace tavrik {
namespace {

std::set<int> fingersOfKeys;

}  // namespace

TAVRIK_REGISTER(KeyFinger);

void KeyFinger::Describe(Fields<KeyFinger>& fields) {
    fields.Base<UiComponent>();
    fields.Add("press", &KeyFinger::press);
    fields.Add("up", &KeyFinger::up);
    fields.Add("down", &KeyFinger::down);
    fields.Add("left", &KeyFinger::left);
    fields.Add("right", &KeyFinger::right);
    fields.Add("reach", &KeyFinger::reach);
}

bool KeyFinger::IsKey(int fingerId) {
    return fingersOfKeys.contains(fingerId);
}

void KeyFinger::OnDisable() {
    // Update stops running once disabled, so the finger would otherwise stay down.
    Lift();
}

void KeyFinger::Update() {
    const auto held = [](const std::vector<KeyCode>& keys) {
        return std::ranges::any_of(keys, &Input::IsHeld) ? 1.f : 0.f;
    };
    const bool isWorked = held(press) + held(up) + held(down) + held(left) + held(right) > 0;
    if (!isWorked || Input::IsTyping() || Device::Type() != DeviceType::Handheld) {
        Lift();
    } else if (fingerId) {
        // Opposite keys cancel out, and a diagonal is no longer than a straight push: right and up
        // give about (0.71, 0.71), so a reach of 80 moves 57 points along each axis.
        const Vector2 push = Vector2{held(right) - held(left), held(up) - held(down)}.Normalized();
        InputFeed::PutFinger(*fingerId, landing + push * reach * Canvas::RootOf(*this)->ScaleFactor());
    } else if (IsReachable()) {
        fingerId = InputFeed::NewFingerId();
        fingersOfKeys.insert(*fingerId);
        landing = GetRect().ScreenRect().Center();
        InputFeed::PutFinger(*fingerId, landing);
    }
}

bool KeyFinger::IsReachable() const {
    const auto hits = Pointers::UiAt(GetRect().ScreenRect().Center());
    return !hits.empty() && hits.front()->transform->IsChildOf(transform);
}

void KeyFinger::Lift() {
    // Emptying the id first makes repeated calls harmless.
    if (const auto id = std::exchange(fingerId, std::nullopt)) {
        InputFeed::LiftFinger(*id);
        fingersOfKeys.erase(*id);
    }
}

}  // namespace tavrik
