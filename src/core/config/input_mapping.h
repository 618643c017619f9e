#pragma once

#include <vector>

#include "core/types/game_button.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"
#include "engine/object/event.h"

namespace tavrik {

template <class T>
class Fields;

/// A key, and the modifiers that must be held with it. Others may be held too.
struct Key {
    static void Describe(Fields<Key>& fields);

    KeyCode keyCode = KeyCode::None;
    bool control = false;  ///< Ctrl or Command.
    bool shift = false;
};

/// One binding: any of its keys will do. None does while a text field has the keyboard, except to be released.
struct KeyMapping {
    static void Describe(Fields<KeyMapping>& fields);

    KeyMapping() = default;
    KeyMapping(KeyCode key, KeyCode other = KeyCode::None);
    static KeyMapping WithControl(KeyCode key);

    std::vector<Key> keys;

    bool Held() const;
    bool Down() const;
    bool Up() const;
    static bool ShiftHeld();
    static bool ControlHeld();
};

/// The desktop's keys for playing and building. Several share a key; what it does depends on who reads it.
struct InputMapping {
    static void Describe(Fields<InputMapping>& fields);

    /// The one in the UI manager's configuration, which defines it (ui/framework/ui_manager.cpp).
    static const InputMapping& Current();

    KeyMapping up{KeyCode::W, KeyCode::UpArrow};
    KeyMapping down{KeyCode::S, KeyCode::DownArrow};
    KeyMapping left{KeyCode::A, KeyCode::LeftArrow};
    KeyMapping right{KeyCode::D, KeyCode::RightArrow};
    KeyMapping attack{KeyCode::MouseLeft};
    KeyMapping jump{KeyCode::Space};
    KeyMapping cameraLook{KeyCode::MouseRight};
    KeyMapping interact{KeyCode::E};
    KeyMapping sprint{KeyCode::LeftShift, KeyCode::RightShift};
    KeyMapping scope{KeyCode::MouseRight};
    KeyMapping ability1{KeyCode::F};
    KeyMapping ability2{KeyCode::G};
    KeyMapping ability3{KeyCode::H};
    KeyMapping reload{KeyCode::R};
    KeyMapping inventory{KeyCode::I};
    KeyMapping toggleKeybindingsPanel{KeyCode::Tab};
    KeyMapping chat{KeyCode::Return};
    KeyMapping desktopWeaponSlot1{KeyCode::Digit1};
    KeyMapping desktopWeaponSlot2{KeyCode::Digit2};
    KeyMapping desktopWeaponSlot3{KeyCode::Digit3};
    KeyMapping desktopWeaponSlot4{KeyCode::Digit4};

    KeyMapping screenshot{KeyCode::J};
    KeyMapping focus{KeyCode::F};
    KeyMapping selectAll = KeyMapping::WithControl(KeyCode::A);
    KeyMapping copy = KeyMapping::WithControl(KeyCode::C);
    KeyMapping paste = KeyMapping::WithControl(KeyCode::V);
    KeyMapping duplicate = KeyMapping::WithControl(KeyCode::D);
    KeyMapping multiSelect{KeyCode::LeftShift, KeyCode::RightShift};
    KeyMapping deleteSelection{KeyCode::Delete, KeyCode::Backspace};  ///< A template calls it `delete`.
    KeyMapping undo = KeyMapping::WithControl(KeyCode::Z);
    KeyMapping freeTransform{KeyCode::Digit1};
    KeyMapping move{KeyCode::Digit2};
    KeyMapping rotate{KeyCode::Digit3};
    KeyMapping scale{KeyCode::Digit4};
    KeyMapping moveUP{KeyCode::E};
    KeyMapping moveDown{KeyCode::Q};
    KeyMapping cameraOrbit{KeyCode::MouseRight};
    KeyMapping cameraPan{KeyCode::MouseMiddle};
    KeyMapping gizmoDisableSnap{KeyCode::LeftControl, KeyCode::RightControl};
    KeyMapping fastMove{KeyCode::Space};
    KeyMapping mirror{KeyCode::K};
    KeyMapping publish{KeyCode::L};
    KeyMapping menu{KeyCode::P};
    KeyMapping escape{KeyCode::Escape};
    KeyMapping stopPlayModeDraft{KeyCode::P};

    KeyMapping arrowUp{KeyCode::UpArrow};
    KeyMapping arrowDown{KeyCode::DownArrow};
    KeyMapping arrowLeft{KeyCode::LeftArrow};
    KeyMapping arrowRight{KeyCode::RightArrow};
    KeyMapping wKey{KeyCode::W};
    KeyMapping aKey{KeyCode::A};
    KeyMapping sKey{KeyCode::S};
    KeyMapping dKey{KeyCode::D};

    // Each of these has the length 1, or is zero.
    Vector2 GetMovement() const;
    Vector3 GetEditorMovement() const;
    Vector3 GetWASDKeys() const;
    Vector3 GetArrowKeys() const;

    /// Throws outside 0..3.
    const KeyMapping& GetKeyForInventorySlot(int slot) const;
    static void CheckButton(const KeyMapping& binding, GameButton button, const Handler<GameButton>& onPress,
                            const Handler<GameButton>& onRelease);
};

}  // namespace tavrik
