#pragma once

#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Raises an event some time after it is enabled, if its template has bound that event.
class EventTimer : public Component {
public:
    static void Describe(Fields<EventTimer>& fields);

    Event<> onComplete;
    float duration = 10;

    void Stop() { timer.Stop(); }

private:
    void OnEnable() override;
    Task<> Run();

    TaskHandle timer;
};

}  // namespace tavrik
