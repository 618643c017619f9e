/*
 * Answers whether a binding is held, pressed or released, and turns pairs of opposite bindings
 * into directions. Held, Down and Up each hand a different test of Input to AnyKey, which tries
 * the keys of one binding in turn. The movement methods subtract opposite bindings through
 * AxisBetween and normalize what comes out. Nothing is remembered between calls, so an answer
 * holds for the moment of asking.
 */
#include "core/config/input_mapping.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

bool AnyKey(const std::vector<Key>& keys, bool (*test)(KeyCode)) {
    return std::ranges::any_of(keys, [test](const Key& key) {
        // None is ruled out before the test, so an unset key never matches. A modifier counts only
        // where the key asks for it, and an extra one does no harm: with the default keys, Ctrl+D
        // satisfies both `duplicate` and `right`.
        return key.keyCode != KeyCode::None && test(key.keyCode) && (!key.control || KeyMapping::ControlHeld()) &&
               (!key.shift || KeyMapping::ShiftHeld());
    });
}

float AxisBetween(const KeyMapping& negative, const KeyMapping& positive) {
    // Each side counts as 0 or 1, so the result is -1, 0 or 1, and opposite keys held together
    // cancel out: 1 - 1 = 0.
    return static_cast<float>(positive.Held()) - static_cast<float>(negative.Held());
}

}  // namespace

void Key::Describe(Fields<Key>& fields) {
    fields.Add("keyCode", &Key::keyCode);
    fields.Add("control", &Key::control);
    fields.Add("shift", &Key::shift);
}

void KeyMapping::Describe(Fields<KeyMapping>& fields) {
    fields.Add("keys", &KeyMapping::keys);
}

KeyMapping::KeyMapping(KeyCode key, KeyCode other) : keys{{.keyCode = key}} {
    // None as the second key means that there is no second key, so the list then has a single
    // entry.
    if (other != KeyCode::None) {
        keys.push_back({.keyCode = other});
    }
}

KeyMapping KeyMapping::WithControl(KeyCode key) {
    KeyMapping mapping(key);
    // The constructor has put one key in the list, so front() is valid here.
    mapping.keys.front().control = true;
    return mapping;
}

bool KeyMapping::Held() const {
    return !Input::IsTyping() && AnyKey(keys, &Input::IsHeld);
}

bool KeyMapping::Down() const {
    return !Input::IsTyping() && AnyKey(keys, &Input::WasPressed);
}

bool KeyMapping::Up() const {
    // Typing is not checked here, unlike in Held and Down. A key pressed before a text field took
    // the keyboard can thus still report its release.
    return AnyKey(keys, &Input::WasReleased);
}

bool KeyMapping::ShiftHeld() {
    return Input::IsShiftHeld();
}

bool KeyMapping::ControlHeld() {
    return Input::IsControlHeld();
}

void InputMapping::Describe(Fields<InputMapping>& fields) {
    // The strings are the names that data uses for the bindings. Renaming a member leaves them as
    // they are, but changing a string breaks the data that uses it.
    fields.Add("up", &InputMapping::up);
    fields.Add("down", &InputMapping::down);
    fields.Add("left", &InputMapping::left);
    fields.Add("right", &InputMapping::right);
    fields.Add("attack", &InputMapping::attack);
    fields.Add("jump", &InputMapping::jump);
    fields.Add("cameraLook", &InputMapping::cameraLook);
    fields.Add("interact", &InputMapping::interact);
    fields.Add("sprint", &InputMapping::sprint);
    fields.Add("scope", &InputMapping::scope);
    fields.Add("ability1", &InputMapping::ability1);
    fields.Add("ability2", &InputMapping::ability2);
    fields.Add("ability3", &InputMapping::ability3);
    fields.Add("reload", &InputMapping::reload);
    fields.Add("inventory", &InputMapping::inventory);
    fields.Add("toggleKeybindingsPanel", &InputMapping::toggleKeybindingsPanel);
    fields.Add("chat", &InputMapping::chat);
    fields.Add("desktopWeaponSlot1", &InputMapping::desktopWeaponSlot1);
    fields.Add("desktopWeaponSlot2", &InputMapping::desktopWeaponSlot2);
    fields.Add("desktopWeaponSlot3", &InputMapping::desktopWeaponSlot3);
    fields.Add("desktopWeaponSlot4", &InputMapping::desktopWeaponSlot4);
    fields.Add("screenshot", &InputMapping::screenshot);
    fields.Add("focus", &InputMapping::focus);
    fields.Add("selectAll", &InputMapping::selectAll);
    fields.Add("copy", &InputMapping::copy);
    fields.Add("paste", &InputMapping::paste);
    fields.Add("duplicate", &InputMapping::duplicate);
    fields.Add("multiSelect", &InputMapping::multiSelect);
    // `delete` is a keyword of C++, so the member needs a name other than the one in data.
    fields.Add("delete", &InputMapping::deleteSelection);
    fields.Add("undo", &InputMapping::undo);
    fields.Add("freeTransform", &InputMapping::freeTransform);
    fields.Add("move", &InputMapping::move);
    fields.Add("rotate", &InputMapping::rotate);
    fields.Add("scale", &InputMapping::scale);
    fields.Add("moveUP", &InputMapping::moveUP);
    fields.Add("moveDown", &InputMapping::moveDown);
    fields.Add("cameraOrbit", &InputMapping::cameraOrbit);
    fields.Add("cameraPan", &InputMapping::cameraPan);
    fields.Add("gizmoDisableSnap", &InputMapping::gizmoDisableSnap);
    fields.Add("fastMove", &InputMapping::fastMove);
    fields.Add("mirror", &InputMapping::mirror);
    fields.Add("publish", &InputMapping::publish);
    fields.Add("menu", &InputMapping::menu);
    fields.Add("escape", &InputMapping::escape);
    fields.Add("stopPlayModeDraft", &InputMapping::stopPlayModeDraft);
    fields.Add("arrowUp", &InputMapping::arrowUp);
    fields.Add("arrowDown", &InputMapping::arrowDown);
    fields.Add("arrowLeft", &InputMapping::arrowLeft);
    fields.Add("arrowRight", &InputMapping::arrowRight);
    fields.Add("wKey", &InputMapping::wKey);
    fields.Add("aKey", &InputMapping::aKey);
    fields.Add("sKey", &InputMapping::sKey);
    fields.Add("dKey", &InputMapping::dKey);
}

Vector2 InputMapping::GetMovement() const {
    // Normalizing keeps diagonals from being faster: right and up together make (1, 1), which
    // becomes about (0.71, 0.71).
    return Vector2{AxisBetween(left, right), AxisBetween(down, up)}.Normalized();
}

Vector3 InputMapping::GetEditorMovement() const {
    // Here `up` and `down` drive z, and the height in y comes from moveUP and moveDown.
    return Vector3{AxisBetween(left, right), AxisBetween(moveDown, moveUP), AxisBetween(down, up)}.Normalized();
}

Vector3 InputMapping::GetWASDKeys() const {
    // These bindings have one key each by default, so the arrows, which also satisfy `left` and
    // `right`, do not count here.
    return Vector3{AxisBetween(aKey, dKey), AxisBetween(sKey, wKey), 0}.Normalized();
}

Vector3 InputMapping::GetArrowKeys() const {
    return Vector3{AxisBetween(arrowLeft, arrowRight), AxisBetween(arrowDown, arrowUp), 0}.Normalized();
}

const KeyMapping& InputMapping::GetKeyForInventorySlot(int slot) const {
    const KeyMapping* const slots[] = {&desktopWeaponSlot1, &desktopWeaponSlot2, &desktopWeaponSlot3,
                                       &desktopWeaponSlot4};
    // Slots count from 0 and the bindings from 1: slot 0 gives desktopWeaponSlot1, slot 3 gives
    // desktopWeaponSlot4, and -1 or 4 throws.
    if (slot < 0 || slot >= std::ssize(slots)) {
        throw std::out_of_range("No mapping for inventory slots greater than 3");
    }
    return *slots[slot];
}

void InputMapping::CheckButton(const KeyMapping& binding, GameButton button, const Handler<GameButton>& onPress,
                               const Handler<GameButton>& onRelease) {
    // At most one handler runs in a call. While a text field has the keyboard that can only be
    // onRelease, since Down is then false.
    if (binding.Down()) {
        onPress(button);
    } else if (binding.Up()) {
        onRelease(button);
    }
}

}  // namespace tavrik
