#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrik {

/// Values found by either of two whole-number keys: the primary one, and a sub key that each may have. They keep the
/// order in which they were added. Main thread only.
///
/// The values and their keys are also kept in that order side by side, so that a walk of them all reads contiguous
/// memory rather than following a list through the heap: a large game's 2,000 assets took half a millisecond.
template <class K, class L, class V>
class MultiKeyDictionary {
public:
    MultiKeyDictionary() = default;
    MultiKeyDictionary(const MultiKeyDictionary&) = delete;
    MultiKeyDictionary& operator=(const MultiKeyDictionary&) = delete;

    /// False, with nothing changed, when the primary key is present.
    bool TryAdd(K primaryKey, V value) {
        if (ContainsPrimaryKey(primaryKey)) {
            return false;
        }
        orderedKeys.push_back(primaryKey);
        orderedValues.push_back(value);
        byPrimaryKey[primaryKey] = entries.insert(entries.end(), {primaryKey, std::nullopt, std::move(value)});
        return true;
    }

    bool TryAdd(K primaryKey, L subKey, V value) {
        const bool added = TryAdd(primaryKey, std::move(value));
        if (added) {
            Associate(subKey, primaryKey);
        }
        return added;
    }

    /// The value loses the sub key that it had, and so does another value that had this one.
    void Associate(L subKey, K primaryKey) {
        if (!ContainsPrimaryKey(primaryKey)) {
            throw std::out_of_range("The base dictionary does not contain the key '" + std::to_string(primaryKey) +
                                    "'");
        }
        const Place entry = byPrimaryKey.at(primaryKey);
        DropSubKey(*entry);
        if (ContainsSubKey(subKey)) {
            DropSubKey(*bySubKey.at(subKey));
        }
        entry->subKey = subKey;
        bySubKey[subKey] = entry;
    }

    bool ContainsPrimaryKey(K primaryKey) const { return byPrimaryKey.contains(primaryKey); }
    /// How many times values have left it: while this stays the same, every value that was in it still is, which a
    /// walk of a copy of them may take without looking each one up.
    std::uint64_t Removals() const { return removals; }
    bool ContainsSubKey(L subKey) const { return bySubKey.contains(subKey); }
    std::optional<V> TryGetValue(K primaryKey) const { return Find(byPrimaryKey, primaryKey); }
    std::optional<V> TryGetValueSubKey(L subKey) const { return Find(bySubKey, subKey); }
    /// These two throw for a key that is not present.
    const V& At(K primaryKey) const { return Require(byPrimaryKey, primaryKey, "primary")->value; }
    const V& AtSubKey(L subKey) const { return Require(bySubKey, subKey, "sub")->value; }

    void Remove(K primaryKey) {
        if (const auto removed = byPrimaryKey.extract(primaryKey)) {
            DropSubKey(*removed.mapped());
            entries.erase(removed.mapped());
            const auto place = std::ranges::find(orderedKeys, primaryKey) - orderedKeys.begin();
            orderedKeys.erase(orderedKeys.begin() + place);
            orderedValues.erase(orderedValues.begin() + place);
            ++removals;
        }
    }
    /// Throws for a key that is not present.
    void RemoveWithSubKey(L subKey) { Remove(Require(bySubKey, subKey, "sub")->primaryKey); }

    void Clear() {
        bySubKey.clear();
        byPrimaryKey.clear();
        entries.clear();
        orderedKeys.clear();
        orderedValues.clear();
        ++removals;
    }

    int Count() const { return static_cast<int>(entries.size()); }

    // These are copies, so the loop over one may change the dictionary.

    std::vector<V> Values() const { return orderedValues; }
    std::vector<K> ClonePrimaryKeys() const { return orderedKeys; }
    std::vector<L> CloneSubKeys() const {
        std::vector<L> keys;
        for (const Entry& entry : entries) {
            if (entry.subKey) {
                keys.push_back(*entry.subKey);
            }
        }
        return keys;
    }

private:
    struct Entry {
        K primaryKey;
        std::optional<L> subKey;
        V value;
    };
    using Place = typename std::list<Entry>::iterator;

    template <class Key>
    static std::optional<V> Find(const std::unordered_map<Key, Place>& index, Key key) {
        const auto found = index.find(key);
        return found == index.end() ? std::nullopt : std::optional(found->second->value);
    }

    template <class Key>
    static Place Require(const std::unordered_map<Key, Place>& index, Key key, const char* kind) {
        const auto found = index.find(key);
        if (found == index.end()) {
            throw std::out_of_range(kind + (" key not found: " + std::to_string(key)));
        }
        return found->second;
    }

    void DropSubKey(Entry& entry) {
        if (entry.subKey) {
            bySubKey.erase(*entry.subKey);
            entry.subKey.reset();
        }
    }

    std::list<Entry> entries;
    std::unordered_map<K, Place> byPrimaryKey;
    std::unordered_map<L, Place> bySubKey;
    std::vector<K> orderedKeys;
    std::vector<V> orderedValues;
    std::uint64_t removals = 0;
};

}  // namespace tavrik
