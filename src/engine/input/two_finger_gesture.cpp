/*
 * Compares the first two touches with where they were a frame ago and reports the change as a pan,
 * a scale and a turn. Enabled components add themselves to a shared list, and the frame loop has
 * RecogniseAll run Recognise on each of them before the updates. The results are reset every
 * frame, so a frame without movement reads as no change.
 */
#include "engine/input/two_finger_gesture.h"

#include "engine/input/input.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

/// Fingers closer than this, in pixels, give no usable scale or angle.
constexpr float ClosestFingers = 4;

using GestureList = std::vector<Ref<TwoFingerGesture>>;

const FrameSystem recogniseGestures{FramePhase::BeforeUpdate, "gestures", &TwoFingerGesture::RecogniseAll};

}  // namespace

TAVRIK_REGISTER(TwoFingerGesture);

void TwoFingerGesture::Describe(Fields<TwoFingerGesture>& fields) {
    fields.Add("onBegan", &TwoFingerGesture::onBegan);
    fields.Add("onChanged", &TwoFingerGesture::onChanged);
    fields.Add("onEnded", &TwoFingerGesture::onEnded);
}

void TwoFingerGesture::OnEnable() {
    Immortal<GestureList>().emplace_back(this);
}

// A gesture that is cut off here ends without calling onEnded.
void TwoFingerGesture::OnDisable() {
    std::erase(Immortal<GestureList>(), this);
    isInProgress = false;
}

void TwoFingerGesture::RecogniseAll() {
    // Walks a copy, since a handler may enable or disable gestures and so change the list. Entries
    // are therefore checked again when their turn comes.
    for (const Ref<TwoFingerGesture>& gesture : GestureList(Immortal<GestureList>())) {
        if (gesture && gesture->IsActiveAndEnabled()) {
            gesture->Recognise();
        }
    }
}

void TwoFingerGesture::Recognise() {
    deltaPosition = {};
    deltaScale = 1;
    deltaRotation = 0;

    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() < 2 || touches[0].HasEnded() || touches[1].HasEnded()) {
        if (std::exchange(isInProgress, false)) {
            onEnded();
        }
        return;
    }
    // The frame that begins a gesture reports no change, even if the fingers moved in it.
    if (!std::exchange(isInProgress, true)) {
        onBegan();
        return;
    }

    const Touch& first = touches[0];
    const Touch& second = touches[1];
    if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) {
        return;
    }
    const Vector2 span = second.position - first.position;
    // Takes back this frame's movement. If fingers now 100 pixels apart each moved 10 outwards,
    // the span before was 80 and the scale is 1.25.
    const Vector2 spanBefore = span - (second.delta - first.delta);
    deltaPosition = (first.delta + second.delta) / 2;
    if (span.Length() > ClosestFingers && spanBefore.Length() > ClosestFingers) {
        deltaScale = span.Length() / spanBefore.Length();
        deltaRotation = SignedAngle(spanBefore, span);
    }
    onChanged();
}

}  // namespace tavrik
