#pragma once

#include <array>
#include <set>

#include "core/types/game_button.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

struct KeyMapping;

/// A source of game buttons and axes.
class InputDevice : public Component {
public:
    static constexpr float LONG_BUTTON_PRESS_THRESHOLD = 1.45f;

    Event<GameButton> ButtonPressed;
    Event<GameButton> ButtonPressedLong;
    Event<GameButton> ButtonReleased;
    Event<GameButton, bool> ButtonHeldState;  ///< In every frame.

    virtual float GetAxis(GameAxis axis) const = 0;
    bool IsButtonDown(GameButton button) const { return buttonStates.contains(button); }

    void PressButton(GameButton button);
    void ReleaseButton(GameButton button);

private:
    Task<> AwaitLongPress(GameButton button);

    std::set<GameButton> buttonStates;  ///< Those that are down.
};

/// The keys that choose Studio's handles: free dragging, moving, turning, scaling.
enum class GizmoHotkey { FreeTransform, Move, Rotate, Scale };

/// Reads the desktop's key map.
class KeyboardAndMouse : public InputDevice {
public:
    /// Heard by the editor, which chooses its handles; only in build mode.
    static inline Event<GizmoHotkey> OnGizmoHotkey;

    float GetAxis(GameAxis axis) const override;

private:
    void Update() override;
    void Check(const KeyMapping& binding, GameButton button);
};

/// Is told what on-screen controls do, and hears the device's back key as Escape.
class Touchscreen : public InputDevice {
public:
    float GetAxis(GameAxis axis) const override { return axes[static_cast<int>(axis)]; }
    /// Kept within -1..1.
    void SetAxis(GameAxis axis, float value);

private:
    void Update() override;

    std::array<float, 4> axes{};
};

}  // namespace tavrik
