/*
 * Counts up and down with two buttons and shows the number in a label. The buttons go through
 * SetCount, which updates the label and then raises OnCounterValueChanged; waking and hiding use
 * UpdateCountWithoutNotify and raise nothing.
 */
#include "ui/framework/values/counter_controller.h"

#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(CounterController);

void CounterController::Describe(Fields<CounterController>& fields) {
    fields.Add("interval", &CounterController::interval);
    fields.Required("increaseCounterButtonEvent", &CounterController::increaseCounterButtonEvent);
    fields.Required("decreaseCounterButtonEvent", &CounterController::decreaseCounterButtonEvent);
    fields.Required("counterText", &CounterController::counterText);
    fields.Add("OnCounterValueChanged", &CounterController::OnCounterValueChanged);
}

void CounterController::OnWake() {
    UpdateCountWithoutNotify(count);
    increaseCounterButtonEvent->onClick.Add(this, &CounterController::IncreaseCount);
    decreaseCounterButtonEvent->onClick.Add(this, &CounterController::DecreaseCount);
}

void CounterController::OnDisable() {
    // The label may already be gone when the object is being destroyed.
    if (counterText) {
        UpdateCountWithoutNotify(DefaultCount);
    }
}

void CounterController::SetCount(int newCount) {
    // Takes the number as it is: the interval binds only the buttons.
    UpdateCountWithoutNotify(newCount);
    OnCounterValueChanged(count);
}

void CounterController::UpdateCountWithoutNotify(int newCount) {
    count = newCount;
    counterText->SetText(std::to_string(count));
}

void CounterController::IncreaseCount() {
    // With 99 as the most, 98 goes to 99, and a further press changes nothing and raises no event.
    if (count < static_cast<int>(interval.y)) {
        SetCount(count + 1);
    }
}

void CounterController::DecreaseCount() {
    if (count > static_cast<int>(interval.x)) {
        SetCount(count - 1);
    }
}

}  // namespace tavrik
