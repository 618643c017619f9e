/*
 * Prints each failure to standard error, then hands it to the registered listeners. A
 * FailureListener adds itself to one process-wide list when constructed and removes itself when
 * destroyed, and that list's flag keeps reports from nesting.
 */
#include "engine/object/failure.h"

#include <fmt/core.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/object/immortal.h"
#include "engine/object/object.h"

namespace tavrik {
namespace {

struct FailureListeners {
    std::vector<FailureListener*> all;
    bool notifying = false;
};

}  // namespace

FailureListener::FailureListener(std::function<void(const Failure&)> listener) : listener(std::move(listener)) {
    Immortal<FailureListeners>().all.push_back(this);
}

FailureListener::~FailureListener() {
    std::erase(Immortal<FailureListeners>().all, this);
}

void ReportFailure(std::string_view place, std::string_view message) {
    std::fputs(fmt::format("Failure in {}: {}\n", place, message).c_str(), stderr);

    // A listener's own failure only reaches standard error.
    auto& listeners = Immortal<FailureListeners>();
    // Guarded turns a listener's exception into another call of this function. That inner call
    // finds the flag already set and stops after printing, so a failing listener cannot cause
    // endless recursion.
    if (std::exchange(listeners.notifying, true)) {
        return;
    }
    const Failure failure{std::string(place), std::string(message)};
    // The size and the element are read afresh each turn, because a listener may register another
    // one and make the vector reallocate.
    for (std::size_t index = 0; index < listeners.all.size(); ++index) {
        Guarded(nullptr, "a failure listener", [&] { listeners.all[index]->listener(failure); });
    }
    listeners.notifying = false;
}

void ReportFailure(const Object* owner, std::string_view step, std::string_view message) {
    ReportFailure(owner ? fmt::format("{}, {}", owner->DebugName(), step) : std::string(step), message);
}

}  // namespace tavrik
