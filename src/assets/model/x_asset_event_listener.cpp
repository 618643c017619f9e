/*
 * Turns what happens to one asset, such as contacts, door changes and pointer input, into
 * X_AssetEvent channels that others subscribe to. InjectReference has to come first, because it
 * sets the source that most channels report. A press starts two timed steps, one that tells a tap
 * from a double tap and one that reports dragging until release.
 */
#include "assets/model/x_asset_event_listener.h"

#include "assets/gameplay/props/x_door_handle.h"
#include "assets/model/x_asset.h"
#include "core/messages/messages.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointer_event.h"

namespace tavrik {
namespace {

constexpr float DoubleTapSeconds = 0.2f;
constexpr float DragPixels = 0.3f;

/// Passes the local player's weapon changes to every asset, so that thousands of assets need not each subscribe.
void BroadcastWeaponChange(const WeaponChangeEvent& change) {
    X_AssetEvent& channel =
        change.IsEquipping ? X_AssetEventListener::OnXAssetEquip : X_AssetEventListener::OnXAssetUnequip;
    // Without subscribers the search through all assets is spared.
    if (channel.Event.IsEmpty()) {
        return;
    }
    const auto assets = FindComponents<X_Asset>();
    std::for_each(assets.rbegin(), assets.rend(), [&](X_Asset* asset) { channel.Invoke(asset); });
}

}  // namespace

TAVRIK_REGISTER(X_AssetEventListener);

void X_AssetEvent::Invoke(X_Asset* source, SceneObject* parameter) {
    // The channel object itself is handed out, and the next Invoke overwrites both fields, so a
    // subscriber must copy what it wants to keep.
    Source = source;
    Parameter = parameter;
    Event(*this);
}

X_AssetEvent& X_AssetEventListener::GetInteractEventFor(ObjectInteractionType type) {
    // The order must match the values of ObjectInteractionType: 0 gives OnTap, 4 gives OnDrag, and
    // 5 makes at throw.
    return *std::array{&OnTap, &OnDoubleTap, &OnTapDown, &OnTapUp, &OnDrag}.at(static_cast<std::size_t>(type));
}

X_AssetEventListener& X_AssetEventListener::InjectReference(X_Asset& asset) {
    source = &asset;
    MessageBroker::Instance().Subscribe<WeaponChangeEvent>(&BroadcastWeaponChange);
    return *this;
}

void X_AssetEventListener::OnDoorToggle(X_DoorHandle* handle, X_FactionAsset*) {
    (handle->doorState == DoorState::Open ? OnXAssetDoorClosed : OnXAssetDoorOpened).Invoke(handle->Asset);
}

void X_AssetEventListener::OnGrounded(bool isGrounded) {
    (isGrounded ? OnXAssetBecomesGrounded : OnXAssetBecomesUngrounded).Invoke(source);
}

void X_AssetEventListener::CollisionEnter(const Collision& collision) {
    OnXAssetStartColliding.Invoke(source, collision.other ? collision.other->sceneObject : nullptr);
}

void X_AssetEventListener::CollisionExit(const Collision& collision) {
    OnXAssetEndColliding.Invoke(source, collision.other ? collision.other->sceneObject : nullptr);
}

// Triggers share their channels with solid collisions, so a subscriber cannot tell the two apart
// by channel.
void X_AssetEventListener::TriggerEnter(Collider& other) {
    OnXAssetStartColliding.Invoke(source, other.sceneObject);
}

void X_AssetEventListener::TriggerExit(Collider& other) {
    OnXAssetEndColliding.Invoke(source, other.sceneObject);
}

void X_AssetEventListener::OnPointerDown(PointerEvent& event) {
    OnTapDown.Invoke(source);
    holding.Stop();
    holding = StartRoutine(ReportDragging(event.position));
    // A press while the earlier wait still runs is a double tap. Stopping that wait keeps its
    // OnTap from being sent as well.
    if (singleTap.IsRunning()) {
        singleTap.Stop();
        OnDoubleTap.Invoke(source);
    } else {
        singleTap = WaitForDoubleClickOrSingleClick();
    }
}

void X_AssetEventListener::OnPointerUp(PointerEvent&) {
    holding.Stop();
    OnTapUp.Invoke(source);
}

Task<> X_AssetEventListener::WaitForDoubleClickOrSingleClick() {
    co_await Seconds(DoubleTapSeconds);
    OnTap.Invoke(source);
}

Task<> X_AssetEventListener::ReportDragging(Vector2 pressedAt) {
    while (true) {
        co_await NextFrame();
        // The distance is taken from the press point, not from the last frame. A pointer resting 1
        // pixel away reports a drag every frame, one 0.2 away none. Only stopping the routine ends
        // the loop.
        if (Distance(Input::MousePosition(), pressedAt) > DragPixels) {
            OnDrag.Invoke(source);
        }
    }
}

}  // namespace tavrik
