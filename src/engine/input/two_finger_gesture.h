#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Follows the two oldest fingers as they pan, pinch and twist. Its events come before the frame's updates.
class TwoFingerGesture : public Component {
public:
    static void Describe(Fields<TwoFingerGesture>& fields);

    Event<> onBegan;
    /// In each frame in which either finger moved.
    Event<> onChanged;
    Event<> onEnded;

    bool IsInProgress() const { return isInProgress; }
    /// How far the point between the fingers moved in this frame, in pixels.
    Vector2 DeltaPosition() const { return deltaPosition; }
    /// The distance between the fingers over that of the frame before.
    float DeltaScale() const { return deltaScale; }
    /// In degrees, counter-clockwise.
    float DeltaRotation() const { return deltaRotation; }

    /// The frame loop calls this.
    static void RecogniseAll();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Recognise();

    Vector2 deltaPosition;
    float deltaScale = 1;
    float deltaRotation = 0;
    bool isInProgress = false;
};

}  // namespace tavrik
