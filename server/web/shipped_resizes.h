#pragma once

#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tavrik::server {

/// Resized copies of the pictures that ship with the server (the elements' icons and the packs' pictures), which no
/// record owns and which stay as they were baked while the server runs: each size of each is made once and kept in
/// memory, and past `mostBytes` in all the one asked for longest ago goes first.
class ShippedResizes {
public:
    explicit ShippedResizes(std::size_t mostBytes) : mostBytes(mostBytes) {}

    std::optional<std::string> Find(const std::string& key);
    void Keep(const std::string& key, std::string bytes);

private:
    using Entry = std::pair<std::string, std::string>;

    const std::size_t mostBytes;
    std::mutex mutex;
    /// The most recently asked first.
    std::list<Entry> recent;
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    std::size_t bytes = 0;
};

}  // namespace tavrik::server
