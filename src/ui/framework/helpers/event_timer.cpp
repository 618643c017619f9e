/*
 * Starts a countdown on each enabling and raises the event when it runs out.
 */
#include "ui/framework/helpers/event_timer.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(EventTimer);

void EventTimer::Describe(Fields<EventTimer>& fields) {
    fields.Add("onComplete", &EventTimer::onComplete);
    fields.Add("duration", &EventTimer::duration);
    fields.Method("Stop", &EventTimer::Stop);
}

void EventTimer::OnEnable() {
    if (!onComplete.BoundHandlers().empty()) {
        // The handle holds one countdown, so an earlier one is ended before it is replaced.
        Stop();
        timer = StartRoutine(Run());
    }
}

Task<> EventTimer::Run() {
    co_await Seconds(duration);
    onComplete();
}

}  // namespace tavrik
