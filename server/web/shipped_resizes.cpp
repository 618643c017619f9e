/*
 * Keeps pictures in a list ordered by last use, with a map from key to list position; one mutex
 * guards both and the byte count, which must change together.
 */
#include "server/web/shipped_resizes.h"

namespace tavrik::server {

std::optional<std::string> ShippedResizes::Find(const std::string& key) {
    const std::lock_guard lock(mutex);
    const auto found = byKey.find(key);
    if (found == byKey.end()) {
        return std::nullopt;
    }
    // Splicing moves the node without invalidating iterators, so byKey needs no update.
    recent.splice(recent.begin(), recent, found->second);
    return found->second->second;
}

void ShippedResizes::Keep(const std::string& key, std::string picture) {
    // A picture above the whole limit would push out every entry, itself included.
    if (picture.size() > mostBytes) {
        return;
    }
    const std::lock_guard lock(mutex);
    // Two requests may have made the same size at once.
    if (byKey.contains(key)) {
        return;
    }
    bytes += picture.size();
    recent.emplace_front(key, std::move(picture));
    byKey.emplace(key, recent.begin());
    while (bytes > mostBytes) {
        bytes -= recent.back().second.size();
        // The key is read from the entry, so the map is cleared before the entry is popped.
        byKey.erase(recent.back().first);
        recent.pop_back();
    }
}

}  // namespace tavrik::server
