/*
 * Reports whether a press was held for its full duration. A press starts with OnStartPress and
 * ends with OnEndPress or OnCancelPress, while OnPressFillChanged tells its progress in between.
 */
#pragma once

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class Image;

/// A button that has to be held for a while.
class LongPressButton : public Component, public PointerDownListener, public PointerUpListener {
public:
    static void Describe(Fields<LongPressButton>& fields);

    // In seconds.
    float PressDuration = 3;
    Event<> OnStartPress;
    Event<> OnCancelPress;
    Event<> OnEndPress;  ///< It was held long enough.
    Event<float> OnPressFillChanged;

    void StartPress();
    void EndPress();
    // Raises its event even when nothing is pressed; OnPointerUp checks that beforehand.
    void CancelPress();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    void OnWake() override { ResetPress(); }
    // Drops a running press without any event.
    void OnDisable() override { ResetPress(); }
    void Update() override;
    void ResetPress();

    Ref<Image> fillImage;
    bool isPressed = false;
    float currentFill = 0;
};

}  // namespace tavrik
