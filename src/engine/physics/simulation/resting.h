#pragma once

namespace tavrik {

/// When a body falls asleep: once it has moved slower than `Speed` in metres a second and turned slower than `Speed`
/// in radians a second for more than `Seconds`, as have all the bodies that touch it, and then together with them.
struct RestRule {
    static constexpr float Speed = 0.08f;
    static constexpr float Seconds = 0.5f;
};

}  // namespace tavrik
