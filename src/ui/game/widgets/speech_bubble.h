/*
 * Describes a bubble by the state it should reach, which Update approaches frame by frame.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;

/// A bubble of text that follows an object across the screen.
class SpeechBubble : public Component {
public:
    static void Describe(Fields<SpeechBubble>& fields);

    // Turns false as soon as Hide is called, while the bubble may still be shrinking.
    bool visible = false;
    Event<> onClickOk;

    void Initialization();
    void Display(const std::string& message, bool showNextArrow, Transform* newTarget);
    void Hide();
    void ClickOk();
    void StartPulsate() { pulsating = true; }
    void StopPulsate();
    void Shake();

private:
    void Update() override;
    std::optional<Vector3> TargetPoint() const;

    Ref<TextLabel> text;
    Ref<Image> nextArrow;
    Ref<Transform> target;
    // The full size, noted by Initialization, that Display grows the bubble back to.
    Vector3 startSize = Vector3::One;
    // Either startSize or zero.
    Vector3 targetSize;
    bool pulsating = false;
};

}  // namespace tavrik
