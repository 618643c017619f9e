#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace tavrik {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen. It is listed from the frame in which it lands through the one in which it lifts.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;           ///< Since the last frame.
    int tapCount = 1;        ///< 2 for the second touch of a double tap.
    bool isGesture = false;  ///< One of the pair that the wheel or a Ctrl-drag makes. It presses nothing.

    bool HasEnded() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// One step of typing: either text, or a key that went down or repeated.
struct Keystroke {
    std::string text;
    KeyCode key = KeyCode::None;
    bool control = false;
    bool shift = false;
};

enum class CursorLock {
    None,
    Locked,   ///< Hidden and held in the middle; only its movement is read.
    Confined  ///< Kept inside the window.
};

enum class CursorShape { Arrow, Hand, Text };

/// The keys, the mouse and the fingers as they are in this frame. Positions are screen pixels, y up.
namespace Input {

bool IsHeld(KeyCode key);
/// In this frame. A press and its release never fall into the same frame.
bool WasPressed(KeyCode key);
bool WasReleased(KeyCode key);
bool WasAnyPressed();
/// Either Ctrl or Command key.
bool IsControlHeld();
bool IsShiftHeld();
bool IsAltHeld();

/// On a handheld it is where finger 0 is or last was, and the left button is that finger.
Vector2 MousePosition();
Vector2 MouseDelta();
/// In notches; y is positive away from the user.
Vector2 WheelDelta();
bool IsMouseInWindow();

/// "Horizontal" and "Vertical" follow WASD and the arrows, easing within -1..1. "Mouse X" and "Mouse Y" are a tenth of
/// the mouse's movement in pixels, "Mouse Wheel" a tenth of its notches. Throws for any other name.
float Axis(std::string_view name);
/// The same without the easing.
float RawAxis(std::string_view name);

/// Oldest first. A desktop has none.
const std::vector<Touch>& Touches();
int TouchCount();
/// Null when that finger is not on the screen.
const Touch* FindTouch(int fingerId);

/// What was typed since the last frame, in order.
const std::vector<Keystroke>& Keystrokes();
/// Whether a text field has the keyboard. Keys are still reported meanwhile.
bool IsTyping();
void SetTyping(bool isTyping);

CursorLock GetCursorLock();
void SetCursorLock(CursorLock lock);
bool IsCursorVisible();
void SetCursorVisible(bool isVisible);
CursorShape GetCursorShape();
void SetCursorShape(CursorShape shape);

}  // namespace Input
}  // namespace tavrik
