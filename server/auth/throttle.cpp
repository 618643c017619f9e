/*
 * Turns the number of sign-in tries of an address and of an account into a time before which the
 * next one is refused. Begin goes before the password check, and Succeed after a right password,
 * with the same two keys. A failure needs no call, since what Begin counted simply stays. Both
 * hold the mutex throughout, and Count and Forget rely on that.
 */
#include "server/auth/throttle.h"

#include <fmt/format.h>

#include <algorithm>

#include "server/http/message.h"

namespace tavrik::server {
namespace {

// Beyond this many, those whose wait has long ended are forgotten.
constexpr size_t RememberedFailures = 10'000;

// Uses find, not operator[], so that asking about an unknown key adds no entry.
template <typename Table>
int64_t WaitOf(const Table& table, const std::string& key, int64_t now) {
    const auto found = table.find(key);
    return found == table.end() ? 0 : std::max<int64_t>(0, found->second.waitUntil - now);
}

}  // namespace

void SignInThrottle::Begin(const std::string& address, const std::string& account, int64_t now) {
    const std::scoped_lock lock(mutex);
    // Both waits are looked at before either table is counted, so a refused try makes no wait
    // longer.
    const int64_t wait = std::max(WaitOf(addresses, address, now), WaitOf(accounts, account, now));
    if (wait > 0) {
        // Rounds up, so that nobody is told to come back too early: 2001 ms gives 3 s.
        const int seconds = static_cast<int>((wait + 999) / 1000);
        throw Refusal(Status::TooManyRequests, fmt::format("Too many tries. Try again in {} s.", seconds), seconds);
    }
    Count(addresses, address, limits.addressDelayCapSeconds, now);
    Count(accounts, account, limits.accountDelayCapSeconds, now);
}

void SignInThrottle::Succeed(const std::string& address, const std::string& account) {
    const std::scoped_lock lock(mutex);
    accounts.erase(account);
    if (const auto found = addresses.find(address); found != addresses.end()) {
        if (--found->second.count <= 0) {
            addresses.erase(found);
        } else if (found->second.count <= limits.freeSignInFailures) {
            // Begin may have set a wait for this very try; once the count is back among the free
            // ones, that wait must go as well.
            found->second.waitUntil = 0;
        }
    }
}

void SignInThrottle::Count(Table& table, const std::string& key, int capSeconds, int64_t now) {
    if (table.size() >= RememberedFailures) {
        Forget(table, now);
    }
    // Taken only after Forget, which could erase the entry that this refers to.
    Failures& failures = table[key];
    const int beyond = ++failures.count - limits.freeSignInFailures;
    if (beyond > 0) {
        // The first failure beyond the free ones waits 1 s, the next 2 s, then 4 s, up to the cap.
        // Holding the shift at 30 keeps it in range however high the count climbs.
        const int64_t seconds = std::min<int64_t>(capSeconds, int64_t{1} << std::min(beyond - 1, 30));
        failures.waitUntil = now + seconds * 1000;
    }
}

// What is forgotten first is what waits no more; then what never had to wait; so the table stays bounded even when
// a crowd of addresses fails at once.
void SignInThrottle::Forget(Table& table, int64_t now) {
    const int64_t longest = int64_t{std::max(limits.addressDelayCapSeconds, limits.accountDelayCapSeconds)} * 1000;
    // A count outlives its wait by the longest cap, so whoever returns soon goes on from it.
    std::erase_if(table, [&](const auto& entry) { return entry.second.waitUntil + longest < now; });
    if (table.size() >= RememberedFailures) {
        std::erase_if(table, [&](const auto& entry) { return entry.second.waitUntil <= now; });
    }
    if (table.size() >= RememberedFailures) {
        table.clear();
    }
}

}  // namespace tavrik::server
