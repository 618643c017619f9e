#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/object/event.h"

namespace tavrik {

/// Marks a type as a message. Those that cross subsystems are in messages.h.
struct IMessage {};

template <class T>
concept BrokerMessage = std::derived_from<T, IMessage>;

/// Lets subsystems tell each other things without knowing each other:
///
///     MessageBroker::Instance().Subscribe<GameWinEvent>({this, &Season::CountWin});
///     MessageBroker::Instance().Publish(GameWinEvent{.IsMultiplayer = true});
///
/// A message reaches the handlers of exactly its type, newest first, inside the call.
class MessageBroker {
public:
    static MessageBroker& Instance();

    /// A handler that is already subscribed is not added again. It drops out when its owner is destroyed.
    template <BrokerMessage T>
    void Subscribe(const Handler<const T&>& subscription) {
        auto& channel = subscribers[typeid(T)];
        if (!channel) {
            channel = std::make_shared<Event<const T&>>();
        }
        if (auto* handlers = HandlersOf<T>(); !handlers->Contains(subscription)) {
            handlers->Add(subscription);
        }
    }

    template <BrokerMessage T>
    void Unsubscribe(const Handler<const T&>& subscription) {
        if (auto* handlers = HandlersOf<T>()) {
            handlers->Remove(subscription);
        }
    }

    template <BrokerMessage T>
    void Publish(const T& message) const {
        if (const auto* handlers = HandlersOf<T>()) {
            handlers->CallNewestFirst(message);
        }
    }

    /// Ends every subscription.
    void Dispose();

private:
    template <class T>
    Event<const T&>* HandlersOf() const {
        return static_cast<Event<const T&>*>(FindChannel(typeid(T)));
    }
    EventBase* FindChannel(std::type_index type) const;

    std::unordered_map<std::type_index, std::shared_ptr<EventBase>> subscribers;
};

}  // namespace tavrik
