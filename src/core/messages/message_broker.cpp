/*
 * Gives access to the shared broker and finds channels by message type; null means that nothing
 * has subscribed since the last Dispose.
 */
#include "core/messages/message_broker.h"

#include "engine/object/immortal.h"

namespace tavrik {

MessageBroker& MessageBroker::Instance() {
    return Immortal<MessageBroker>();
}

void MessageBroker::Dispose() {
    subscribers.clear();
}

EventBase* MessageBroker::FindChannel(std::type_index type) const {
    const auto found = subscribers.find(type);
    return found == subscribers.end() ? nullptr : found->second.get();
}

}  // namespace tavrik
