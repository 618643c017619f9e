#pragma once

#include "engine/input/key_code.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// Lets a keyboard work an on-screen control of a handheld, by putting a finger on it: `<KeyFinger press="Space"/>` on
/// a button, `<KeyFinger up="W" left="A" down="S" right="D"/>` on a stick. It does nothing while the control is covered
/// or a text field has the keyboard. Its middle must be a hit target.
class KeyFinger : public UiComponent {
public:
    static void Describe(Fields<KeyFinger>& fields);

    /// Whether that finger is one that a key has put on the screen.
    static bool IsKey(int fingerId);

    std::vector<KeyCode> press;
    std::vector<KeyCode> up;
    std::vector<KeyCode> down;
    std::vector<KeyCode> left;
    std::vector<KeyCode> right;
    float reach = 80;  ///< How far the finger pushes from the middle, in points.

private:
    void OnDisable() override;
    void Update() override;

    bool IsReachable() const;
    void Lift();

    std::optional<int> fingerId;
    Vector2 landing;
};

}  // namespace tavrik
