#pragma once

#include <deque>
#include <utility>

namespace tavrik {

/// A stack that forgets its oldest item when it is full.
template <class T>
class HistoryStack {
public:
    explicit HistoryStack(int capacity) : capacity(capacity) {}

    std::deque<T> Items;  ///< Oldest first.

    int Capacity() const { return capacity; }

    void Push(T item) {
        Items.push_back(std::move(item));
        if (std::cmp_greater(Items.size(), capacity)) {
            Items.pop_front();
        }
    }

    /// The type's default value when it is empty.
    T Pop() {
        if (Items.empty()) {
            return T();
        }
        T newest = std::move(Items.back());
        Items.pop_back();
        return newest;
    }

private:
    int capacity;
};

}  // namespace tavrik
