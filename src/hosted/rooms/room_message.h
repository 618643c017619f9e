#pragma once

#include <vector>

#include "hosted/rooms/wire/room_values.h"

namespace tavrik {

/// The values that the controller of an object writes at the send rate, and that the others read in the same order.
class RoomStream {
public:
    /// For writing.
    RoomStream() = default;
    /// For reading.
    RoomStream(std::vector<RoomValue> received, double sentTime)
        : values(std::move(received)), sentTime(sentTime), isWriting(false) {}

    std::vector<RoomValue> values;
    double sentTime = 0;

    bool IsWriting() const { return isWriting; }
    void Write(RoomValue value) { values.push_back(std::move(value)); }
    /// Null at the end, or when the next value is of another type.
    template <class T>
    const T* Read() {
        return next < values.size() ? std::get_if<T>(&values[next++]) : nullptr;
    }

private:
    std::size_t next = 0;
    bool isWriting = true;
};

}  // namespace tavrik
