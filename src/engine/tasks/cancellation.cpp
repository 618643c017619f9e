/*
 * Treats cancellation as a deadline on the unscaled clock, which a token checks when asked, along
 * with the up to two tokens its source was built from.
 */
#include "engine/tasks/cancellation.h"

#include <algorithm>
#include <limits>

#include "engine/tasks/clock.h"

namespace tavrik {

struct CancellationToken::State {
    double deadline = std::numeric_limits<double>::infinity();
    CancellationToken first;
    CancellationToken second;
};

bool CancellationToken::IsCancelled() const {
    return state &&
           (state->deadline <= Clock::UnscaledNow() || state->first.IsCancelled() || state->second.IsCancelled());
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled()) {
        throw TaskCancelled();
    }
}

CancellationSource::CancellationSource(CancellationToken first, CancellationToken second) {
    token.state = std::make_shared<CancellationToken::State>();
    token.state->first = std::move(first);
    token.state->second = std::move(second);
}

void CancellationSource::Cancel() {
    CancelAfter(0);
}

void CancellationSource::CancelAfter(double seconds) {
    // The deadline only moves earlier: 5 seconds asked for at 10 gives 15, and 10 more asked for
    // at 12 leaves it there. With 0 seconds it has passed at once.
    token.state->deadline = std::min(token.state->deadline, Clock::UnscaledNow() + seconds);
}

}  // namespace tavrik
