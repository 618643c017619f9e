/*
 * Polls the mouse, the touches and the wheel before each frame's updates and turns them into calls
 * on listener components. A finger or mouse button has a track that lives across frames in one
 * shared PointerSystem, next to the selected object. A track is first moved, which finds the UI
 * under it, and then advanced through hover, press, drag and release, in that order. Colliders are
 * looked up only when a press or a release finds no UI. Handlers run in the middle of these steps
 * and may change the event, so its fields are read again after they return.
 */
#include "engine/ui/events/pointers.h"

#include <algorithm>
#include <map>

#include "engine/input/input_feed.h"
#include "engine/object/immortal.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/ui/hit_test.h"

namespace tavrik::Pointers {
namespace {

// The floor for small screens: with a shorter side of 600 pixels the share is 7.2, so 8 holds;
// with 1080 it is 12.96.
constexpr float LeastDragPixels = 8;
/// On a larger screen the threshold is this share of its shorter side.
constexpr float DragShareOfScreen = 0.012f;
// Measured from press to press, whatever the time of the release.
constexpr double DoubleClickSeconds = 0.3;

/// What one finger or mouse button is doing.
class PointerTrack {
public:
    // Kept between frames: the old position yields the delta, and the old click count is what a
    // double click adds to.
    PointerEvent event;
    // Apart from event.hit because a press or a release may put a collider there.
    bool isOverUi = false;

    void MoveTo(Vector2 position, bool isPresent);
    void Hover(SceneObject* object);
    void Press();
    void Drag();
    void Release();
    /// Ends the press without a click or a drop.
    void Cancel();

private:
    // The object last hovered and its ancestors, innermost first.
    std::vector<Ref<SceneObject>> hovered;
    // Outlives the release, so that the next press can tell whether it repeats this one.
    Ref<SceneObject> clickTarget;
    // At -1, even a press at clock time 0 comes a full second later and counts as a single click.
    double pressTime = -1;
    // Cleared by Cancel, so the release that follows a cancelled press does nothing.
    bool isDown = false;
};

struct PointerSystem {
    // By pointer id: -1 to -3 for the mouse buttons, 0 and up for fingers. A map keeps references
    // to a track valid while others are added.
    std::map<int, PointerTrack> tracks;
    Ref<SceneObject> selected;
    LayerMask worldLayers = Physics::Filter().layers;
    bool isEnabled = true;
};

PointerSystem& ThePointers() {
    return Immortal<PointerSystem>();
}

Ref<SceneObject> FrontUiAt(Vector2 point) {
    const auto graphics = GraphicsAt(point);
    return graphics.empty() ? nullptr : graphics.front()->sceneObject;
}

Ref<SceneObject> ColliderAt(Vector2 point) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || Input::GetCursorLock() == CursorLock::Locked) {
        return nullptr;
    }
    const auto hit =
        Physics::Raycast(camera->ScreenRay(point), camera->farDistance, ThePointers().worldLayers & camera->layers);
    return hit ? hit->collider->sceneObject : nullptr;
}

// From (100, 50) to (104, 47) the delta is (4, -3). An absent pointer still moves but hits
// nothing.
void PointerTrack::MoveTo(Vector2 position, bool isPresent) {
    event.delta = position - std::exchange(event.position, position);
    event.hit = isPresent ? FrontUiAt(position) : nullptr;
    isOverUi = event.hit != nullptr;
}

// Compares the old and new chains of ancestors, so an object in both hears nothing. Going from one
// button to another in the same panel sends an exit to the first and an enter to the second, but
// nothing to the panel. Null leaves everything.
void PointerTrack::Hover(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* level = object ? object->transform : nullptr; level; level = level->Parent()) {
        chain.emplace_back(level->sceneObject);
    }
    // Stored before any handler runs; exits go out before enters.
    const auto before = std::exchange(hovered, chain);
    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::count(chain, left) == 0) {
            Send(left, &PointerExitListener::OnPointerExit, event);
        }
    }
    for (const Ref<SceneObject>& entered : chain) {
        if (std::ranges::count(before, entered) == 0) {
            Send(entered, &PointerEnterListener::OnPointerEnter, event);
        }
    }
}

void PointerTrack::Press() {
    if (!event.hit) {
        event.hit = ColliderAt(event.position);
    }
    const Ref<SceneObject> clickedBefore = std::exchange(clickTarget, Nearest<PointerClickListener>(event.hit));
    const double sinceLastPress = Clock::UnscaledNow() - std::exchange(pressTime, Clock::UnscaledNow());
    // Presses on one target at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3.
    event.clickCount = clickTarget == clickedBefore && sinceLastPress < DoubleClickSeconds ? event.clickCount + 1 : 1;
    // Drag runs right after this in the same frame; a zero delta keeps it from starting with the
    // jump to the place of the press.
    event.delta = {};
    event.pressPosition = event.position;
    // Reset before the sends below, where listeners may clear canClick and usesDragThreshold.
    event.canClick = event.usesDragThreshold = isDown = true;

    // Comes before OnPointerDown, so a handler that selects its own object there keeps the
    // selection.
    if (Nearest<SelectListener>(event.hit) != Selected()) {
        Select(nullptr);
    }
    event.pressed = Nearest<PointerDownListener>(event.hit);
    if (!event.pressed) {
        // Without a listener for the press itself, whoever would take the click or the release
        // owns it. Drag compares this owner with the dragged object.
        event.pressed = clickTarget ? clickTarget : Nearest<PointerUpListener>(event.hit);
    }
    Send(event.pressed, &PointerDownListener::OnPointerDown, event);
    event.dragged = Nearest<DragListener>(event.hit);
    Send(event.dragged, &PotentialDragListener::OnPotentialDrag, event);
}

void PointerTrack::Drag() {
    if (!isDown || !event.dragged || event.delta == Vector2::Zero) {
        return;
    }
    if (!event.isDragging) {
        // The distance is from the press, not from the last frame, so slow movement adds up.
        if (event.usesDragThreshold && Distance(event.position, event.pressPosition) < DragThreshold()) {
            return;
        }
        event.isDragging = true;
        Send(event.dragged, &BeginDragListener::OnBeginDrag, event);
    }
    // Compared after OnBeginDrag, which may have changed `dragged`. When a list takes the drag
    // from a button inside it, the button gets its release now and loses the click. An object that
    // is both pressed and dragged can still be clicked.
    if (event.pressed != event.dragged) {
        event.canClick = false;
        Send(std::exchange(event.pressed, nullptr), &PointerUpListener::OnPointerUp, event);
    }
    Send(event.dragged, &DragListener::OnDrag, event);
}

void PointerTrack::Release() {
    if (!isDown) {
        return;
    }
    // MoveTo clears a collider from the hit in every frame, so it has to be found again.
    if (!event.hit) {
        event.hit = ColliderAt(event.position);
    }
    // Settled before OnPointerUp runs; canClick is read once more afterwards because that handler
    // may clear it.
    const bool isClick = event.canClick && Nearest<PointerClickListener>(event.hit) == clickTarget;
    Send(event.pressed, &PointerUpListener::OnPointerUp, event);
    if (isClick && event.canClick) {
        Send(clickTarget, &PointerClickListener::OnPointerClick, event);
    }
    if (event.isDragging && event.dragged) {
        Send(Nearest<DropListener>(event.hit), &DropListener::OnDrop, event);
    }
    // The release was sent above, and Cancel would send it again. Cancel then ends the drag, so
    // the order is up, click, drop, end of drag.
    event.pressed = nullptr;
    Cancel();
}

// Called again, it sends nothing, since the first call clears both the pressed object and the
// drag.
void PointerTrack::Cancel() {
    isDown = event.canClick = false;
    Send(std::exchange(event.pressed, nullptr), &PointerUpListener::OnPointerUp, event);
    if (event.isDragging) {
        Send(event.dragged, &EndDragListener::OnEndDrag, event);
    }
    event.isDragging = false;
    event.dragged = nullptr;
}

// A press and a release in the same frame are both handled here, in that order, and can make a
// click.
void Advance(PointerTrack& track, bool hovers, bool pressed, bool released) {
    if (!IsEnabled()) {
        track.Cancel();
        track.Hover(nullptr);
        return;
    }
    if (hovers) {
        track.Hover(track.event.hit);
    }
    if (pressed) {
        track.Press();
    }
    track.Drag();
    if (released) {
        track.Release();
    }
}

void FollowMouse() {
    constexpr KeyCode Buttons[] = {KeyCode::MouseLeft, KeyCode::MouseRight, KeyCode::MouseMiddle};
    const bool isPresent = Input::IsMouseInWindow() && Input::GetCursorLock() != CursorLock::Locked;
    for (const int index : {0, 1, 2}) {
        const KeyCode key = Buttons[index];
        // The left button's track runs in every frame because it also carries the hover; the
        // others matter only while in use.
        if (index > 0 && !Input::IsHeld(key) && !Input::WasReleased(key)) {
            continue;
        }
        PointerTrack& track = ThePointers().tracks[PointerEvent::Mouse - index];
        track.event.pointerId = PointerEvent::Mouse - index;
        track.event.button = static_cast<PointerButton>(index);
        track.MoveTo(Input::MousePosition(), isPresent);
        Advance(track, index == 0, Input::WasPressed(key), Input::WasReleased(key));
    }
}

void FollowFingers() {
    auto& tracks = ThePointers().tracks;
    // The mouse's finger keeps its track, to count double clicks.
    std::erase_if(tracks, [](const auto& track) { return track.first > 0 && !Input::FindTouch(track.first); });
    for (const Touch& touch : Input::Touches()) {
        PointerTrack& track = tracks[touch.fingerId];
        track.event.pointerId = touch.fingerId;
        track.MoveTo(touch.position, !touch.isGesture);
        if (touch.phase == TouchPhase::Cancelled) {
            track.Cancel();
        } else if (!touch.isGesture) {
            Advance(track, true, touch.phase == TouchPhase::Began, touch.HasEnded());
        }
        // A lifted finger is over nothing, so the exits follow its release and click.
        if (touch.HasEnded()) {
            track.Hover(nullptr);
        }
    }
}

void FollowWheel() {
    if (Input::WheelDelta() == Vector2::Zero || !IsEnabled() || Input::GetCursorLock() == CursorLock::Locked) {
        return;
    }
    PointerEvent event{.position = Input::MousePosition(), .scroll = Input::WheelDelta()};
    event.hit = FrontUiAt(event.position);
    // UI without a scroll listener still swallows the wheel; only with no UI under the mouse does
    // it act as a pinch.
    if (event.hit) {
        Send(Nearest<ScrollListener>(event.hit), &ScrollListener::OnScroll, event);
    } else {
        InputFeed::Pinch(event.scroll.y);
    }
}

void FollowPointers() {
    if (Device::Type() == DeviceType::Desktop) {
        FollowMouse();
    }
    FollowFingers();
    FollowWheel();
}

const FrameSystem followPointers{FramePhase::BeforeUpdate, "pointers", &FollowPointers, -10};

}  // namespace

bool IsEnabled() {
    return ThePointers().isEnabled;
}

void SetEnabled(bool enabled) {
    ThePointers().isEnabled = enabled;
}

bool IsOverUi(int pointerId) {
    const int mouse = Device::Type() == DeviceType::Handheld ? 0 : PointerEvent::Mouse;
    // Any negative id means the main pointer: the left mouse button, or finger 0 on a handheld.
    const int id = pointerId < 0 ? mouse : pointerId;
    const Touch* touch = Input::FindTouch(id);
    if (id >= 0 && !touch) {
        return false;
    }
    // Fixed steps come before the pointers are followed, and must already know of a finger that has just landed.
    const PointerTrack& track = ThePointers().tracks[id];
    if (touch && touch->position != track.event.position) {
        return !touch->isGesture && FrontUiAt(touch->position);
    }
    return track.isOverUi;
}

std::vector<Ref<SceneObject>> UiAt(Vector2 screenPoint) {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<Graphic>& graphic : GraphicsAt(screenPoint)) {
        objects.emplace_back(graphic->sceneObject);
    }
    return objects;
}

float DragThreshold() {
    return std::max(LeastDragPixels, std::min(Screen::Size().x, Screen::Size().y) * DragShareOfScreen);
}

void SetWorldLayers(LayerMask layers) {
    ThePointers().worldLayers = layers;
}

Ref<SceneObject> Selected() {
    return ThePointers().selected.Get();
}

void Select(SceneObject* object) {
    Ref<SceneObject>& selected = ThePointers().selected;
    if (selected == object) {
        return;
    }
    // Emptied before the handler runs, so Selected() is null inside OnDeselect.
    Send(std::exchange(selected, nullptr), &DeselectListener::OnDeselect);
    // A listener may have chosen another object meanwhile, and that choice holds.
    if (!selected) {
        selected = object;
        Send(object, &SelectListener::OnSelect);
    }
}

// The search starts at the parent, so the caller is not found again. Drag reads `dragged` after
// OnBeginDrag returns, so the taker gets this frame's OnDrag as well. Without a taker the event
// stays as it was.
bool PassDragUp(const SceneElement& from, PointerEvent& event) {
    const Ref<Transform> parent = from.transform->Parent();
    const Ref<SceneObject> taker = Nearest<DragListener>(parent ? parent->sceneObject : nullptr);
    if (taker) {
        event.dragged = taker;
        Send(taker, &BeginDragListener::OnBeginDrag, event);
    }
    return taker != nullptr;
}

}  // namespace tavrik::Pointers
