#pragma once

#include <optional>
#include <string_view>

namespace tavrik {

/// A key or a mouse button.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Minus, Equals, Comma, Period, Slash, Backquote,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    MouseLeft, MouseRight, MouseMiddle
};
// clang-format on

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::MouseMiddle) + 1;

/// By its name above in any case, or a short one: "1", "Enter", "Esc", "Up", "Ctrl", "Shift", "Alt".
std::optional<KeyCode> KeyCodeNamed(std::string_view name);

}  // namespace tavrik
