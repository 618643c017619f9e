#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/local_server.h"

namespace tavrik::server {

/// Slows the guessing of passwords. Each address, and each account, may fail a few times freely; after that each
/// failure makes the next try wait, twice as long each time up to a cap. A try made while it must wait is refused at
/// once, so that waiting holds no thread. The account's cap is short: a stranger can slow its owner, never lock them
/// out. A try counts as failed from its start, so that a burst of tries at once is slowed like one after another; a
/// success takes its count back and clears its account's. Forgotten when the server stops.
class SignInThrottle {
public:
    explicit SignInThrottle(const ServerLimits& limits) : limits(limits) {}

    /// Refuses with 429 and the seconds left while either must wait, and otherwise counts the try as failed until it
    /// succeeds. Times are Unix milliseconds.
    void Begin(const std::string& address, const std::string& account, int64_t now);
    void Succeed(const std::string& address, const std::string& account);

private:
    struct Failures {
        int count = 0;
        int64_t waitUntil = 0;
    };
    using Table = std::unordered_map<std::string, Failures>;

    void Count(Table& table, const std::string& key, int capSeconds, int64_t now);
    void Forget(Table& table, int64_t now);

    const ServerLimits& limits;
    std::mutex mutex;
    Table addresses;
    Table accounts;
};

}  // namespace tavrik::server
