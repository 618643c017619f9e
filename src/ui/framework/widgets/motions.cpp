/*
 * Four independent components that each rewrite their object's transform on every update, so
 * another script's change to the same property doesn't last.
 */
#include "ui/framework/widgets/motions.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Spinner);
TAVRIK_REGISTER(Pulsate);
TAVRIK_REGISTER(LockScreenSize);
TAVRIK_REGISTER(MoveRelativeToMouse);

void Spinner::Update() {
    constexpr float DegreesPerSecond = 100;
    // The minus sign makes the turn clockwise; at 100 degrees a second a full one takes 3.6
    // seconds.
    transform->Rotate(Quaternion::Euler(Vector3{0, 0, -DegreesPerSecond * Clock::DeltaTime()}));
}

void Pulsate::Update() {
    // The scale swings by 1/50 around 0.9, from 0.88 to 0.92, about 1.6 times a second.
    transform->SetLocalScale(Vector3::One * static_cast<float>(0.9 + std::sin(Clock::Now() * 10) / 50));
}

void LockScreenSize::Describe(Fields<LockScreenSize>& fields) {
    fields.Add("HeightOnScreen", &LockScreenSize::HeightOnScreen);
    fields.Add("refHeight", &LockScreenSize::refHeight);
}

void LockScreenSize::Update() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    const Vector3 foot = camera->WorldToScreen(transform->Position());
    // With the defaults on a screen 2160 pixels tall, 100 / 1080 * 2160 puts the head 200 pixels
    // above the foot. Both keep the same depth, so their distance in the world is the scale
    // needed.
    const Vector3 head = foot + Vector3::Up * (HeightOnScreen / refHeight * Screen::Size().y);
    transform->SetLocalScale(Vector3::One * (camera->ScreenToWorld(head) - camera->ScreenToWorld(foot)).Length());
}

void MoveRelativeToMouse::Describe(Fields<MoveRelativeToMouse>& fields) {
    fields.Add("moveModifier", &MoveRelativeToMouse::moveModifier);
}

void MoveRelativeToMouse::Update() {
    constexpr float Overscan = 1.05f;
    const Vector2 screen = Screen::Size();
    const Vector2 shift = Input::MousePosition() * static_cast<float>(moveModifier);
    // With a modifier of 20, a mouse going from the left edge to the right moves the object from
    // the centre to 20 pixels beyond it.
    transform->SetPosition({screen.x / 2 + shift.x / screen.x, screen.y / 2 + shift.y / screen.y, 0});
    transform->SetLocalScale({Overscan, Overscan, 1});
}

}  // namespace tavrik
