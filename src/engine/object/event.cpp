/*
 * Keeps callbacks in a list that may change, or lose its event, in the middle of a call. Each call
 * holds a share of the list, and Append and RemoveIf change it through Editable, which first
 * copies a list that is shared. The copy points to the same handlers, so marking a removed one
 * silences it in running calls too, while an added one is in the new list only.
 */
#include "engine/object/event.h"

#include <algorithm>

#include "engine/object/failure.h"

namespace tavrik {

HandlerBase HandlerBase::Bound(Object& target, Call call) {
    HandlerBase handler;
    handler.owner = &target;
    handler.call = std::move(call);
    handler.isBound = true;
    handler.TakeUniqueIdentity();
    return handler;
}

// The first word stays 0, unlike a function's address, and the count starts at 1, so the identity
// also differs from an empty handler's.
void HandlerBase::TakeUniqueIdentity() {
    static std::uintptr_t last = 0;
    identity = {0, ++last};
}

void HandlerBase::Invoke(void** arguments) const {
    if (!*this) {
        return;
    }
    // Caught here so that the event's remaining handlers still run.
    try {
        call(owner, arguments);
    } catch (const std::exception& error) {
        ReportFailure(owner, "a handler", error.what());
    }
}

EventBase::EventBase(const EventBase& other) {
    if (other.list) {
        for (const auto& handler : *other.list) {
            // Makes new entries instead of sharing them, since removing a handler from one event
            // marks its entry and would silence the other event.
            Append(*handler);
        }
    }
}

EventBase& EventBase::operator=(EventBase other) noexcept {
    list = std::move(other.list);
    return *this;
}

EventBase::~EventBase() = default;

EventBase::List& EventBase::Editable() {
    if (!list) {
        list = std::make_shared<List>();
    } else if (list.use_count() > 1) {
        list = std::make_shared<List>(*list);
    }
    return *list;
}

void EventBase::Append(const HandlerBase& handler) {
    if (!handler) {
        return;
    }
    List& handlers = Editable();
    // Entries of destroyed owners are swept only when the list is full: with 8 places and 3 dead
    // entries, 5 remain and nothing has to grow.
    if (handlers.size() == handlers.capacity()) {
        std::erase_if(handlers, [](const auto& entry) { return !*entry; });
    }
    handlers.push_back(std::make_shared<HandlerBase>(handler));
}

// The marker refers to an object that is already gone. An empty Ref would not do, because its id
// of 0 stands for a handler that needs no owner.
void EventBase::RemoveIf(const std::function<bool(const HandlerBase&)>& matches) {
    if (!list) {
        return;
    }
    // A call in progress skips an entry whose owner reads as destroyed.
    static const Ref<Object> destroyed = [] {
        Object passing;
        return Ref(&passing);
    }();
    std::erase_if(Editable(), [&](const auto& entry) {
        if (matches(*entry)) {
            entry->owner = destroyed;
        }
        return !*entry;
    });
}

void EventBase::RemoveLast(const HandlerBase& handler) {
    if (!list) {
        return;
    }
    const auto last = std::find_if(list->rbegin(), list->rend(), [&](const auto& entry) { return *entry == handler; });
    if (last != list->rend()) {
        // Matches by address, not by equality, so that A, B, A loses only its last A.
        RemoveIf([found = last->get()](const HandlerBase& entry) { return &entry == found; });
    }
}

void EventBase::RemoveAll(const Object* owner) {
    RemoveIf([&](const HandlerBase& entry) { return owner && entry.owner.InstanceId() == owner->InstanceId(); });
}

void EventBase::Clear() {
    RemoveIf([](const HandlerBase& entry) { return !entry.isBound; });
}

bool EventBase::Holds(const HandlerBase& handler) const {
    return list && handler && std::ranges::any_of(*list, [&](const auto& entry) { return *entry == handler; });
}

int EventBase::Count() const {
    return list ? static_cast<int>(std::ranges::count_if(*list, [](const auto& entry) { return bool(*entry); })) : 0;
}

std::vector<HandlerBase> EventBase::BoundHandlers() const {
    std::vector<HandlerBase> bound;
    if (list) {
        for (const auto& entry : *list) {
            if (entry->isBound) {
                bound.push_back(*entry);
            }
        }
    }
    return bound;
}

void EventBase::ReplaceBoundHandlers(const std::vector<HandlerBase>& handlers) {
    // The new bound handlers go to the end, behind those that code added.
    RemoveIf([](const HandlerBase& entry) { return entry.isBound; });
    for (const HandlerBase& handler : handlers) {
        Append(handler);
    }
}

void EventBase::Invoke(void** arguments) const {
    // This share keeps the list alive if a handler destroys the event, and makes Editable copy
    // instead of changing the list under the loop.
    if (const std::shared_ptr<const List> handlers = list) {
        for (const auto& handler : *handlers) {
            handler->Invoke(arguments);
        }
    }
}

void EventBase::InvokeNewestFirst(void** arguments) const {
    if (const std::shared_ptr<const List> handlers = list) {
        std::for_each(handlers->rbegin(), handlers->rend(), [&](const auto& handler) { handler->Invoke(arguments); });
    }
}

}  // namespace tavrik
