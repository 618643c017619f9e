#pragma once

#include "engine/math/vector.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class TextLabel;

/// A number between a minus and a plus button, which starts over when it is hidden. Its layout is `Stepper`.
class CounterController : public Component {
public:
    static constexpr int DefaultCount = 1;

    static void Describe(Fields<CounterController>& fields);

    Vector2 interval{1, 99};  ///< The least and the most.
    Ref<Button> increaseCounterButtonEvent;
    Ref<Button> decreaseCounterButtonEvent;
    Ref<TextLabel> counterText;
    Event<int> OnCounterValueChanged;

    int Count() const { return count; }
    void SetCount(int newCount);
    void UpdateCountWithoutNotify(int newCount);
    void IncreaseCount();
    void DecreaseCount();

private:
    void OnWake() override;
    void OnDisable() override;

    int count = DefaultCount;
};

}  // namespace tavrik
