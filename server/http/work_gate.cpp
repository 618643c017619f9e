/*
 * Counts running and queued work under one mutex, which a Pass holds only while it enters or
 * leaves, not during the work itself.
 */
#include "server/http/work_gate.h"

#include "server/http/message.h"

namespace tavrik::server {

WorkGate::Pass::Pass(WorkGate& gate) : gate(gate) {
    std::unique_lock lock(gate.mutex);
    if (gate.running >= gate.atOnce) {
        if (gate.queued >= gate.waiting) {
            // Thrown before either count changes, as the destructor does not run for a Pass that
            // was not constructed.
            throw Refusal(Status::Unavailable, "The server is busy. Try again in a moment.", 1);
        }
        ++gate.queued;
        // The condition is checked again on waking, because a newcomer may have taken the free
        // place first.
        gate.turn.wait(lock, [&] { return gate.running < gate.atOnce; });
        --gate.queued;
    }
    ++gate.running;
}

WorkGate::Pass::~Pass() {
    {
        const std::scoped_lock lock(gate.mutex);
        --gate.running;
    }
    gate.turn.notify_one();
}

}  // namespace tavrik::server
