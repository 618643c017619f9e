/*
 * Translates SDL's keys and mouse buttons into the engine's key codes. A key is tried first as a
 * letter of the keyboard's layout, then by its place in runs of neighbouring keys, and last in a
 * table of single keys. What none of them knows becomes KeyCode::None, so callers get an answer
 * for each key. The tables are constant and no state is kept.
 */
#include "engine/platform/window/key_map.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include <utility>

namespace tavrik {
namespace {

// Searched from the front by scancode. Two scancodes may share a key code, as both Enter keys do
// here, but a scancode listed twice would only ever give its first entry. Digit0 stands here
// because SDL's scancodes put 0 after 9, outside the run from 1.
constexpr std::pair<SDL_Scancode, KeyCode> SingleKeys[] = {{SDL_SCANCODE_0, KeyCode::Digit0},
                                                           {SDL_SCANCODE_SPACE, KeyCode::Space},
                                                           {SDL_SCANCODE_RETURN, KeyCode::Return},
                                                           {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                                                           {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                                                           {SDL_SCANCODE_TAB, KeyCode::Tab},
                                                           {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
                                                           {SDL_SCANCODE_DELETE, KeyCode::Delete},
                                                           {SDL_SCANCODE_INSERT, KeyCode::Insert},
                                                           {SDL_SCANCODE_HOME, KeyCode::Home},
                                                           {SDL_SCANCODE_END, KeyCode::End},
                                                           {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
                                                           {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
                                                           {SDL_SCANCODE_UP, KeyCode::UpArrow},
                                                           {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
                                                           {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                                                           {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
                                                           {SDL_SCANCODE_MINUS, KeyCode::Minus},
                                                           {SDL_SCANCODE_EQUALS, KeyCode::Equals},
                                                           {SDL_SCANCODE_COMMA, KeyCode::Comma},
                                                           {SDL_SCANCODE_PERIOD, KeyCode::Period},
                                                           {SDL_SCANCODE_SLASH, KeyCode::Slash},
                                                           {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
                                                           {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                                                           {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
                                                           {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                                                           {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
                                                           {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
                                                           {SDL_SCANCODE_RALT, KeyCode::RightAlt},
                                                           {SDL_SCANCODE_LGUI, KeyCode::LeftCommand},
                                                           {SDL_SCANCODE_RGUI, KeyCode::RightCommand}};

// Keys whose scancodes follow one another, from first to last with both included. The key codes
// from firstKey on must follow one another in the same order, since only the distance from the
// start is used.
struct KeyRun {
    SDL_Scancode first;
    SDL_Scancode last;
    KeyCode firstKey;
};

constexpr KeyRun KeyRuns[] = {{SDL_SCANCODE_A, SDL_SCANCODE_Z, KeyCode::A},
                              {SDL_SCANCODE_1, SDL_SCANCODE_9, KeyCode::Digit1},
                              {SDL_SCANCODE_F1, SDL_SCANCODE_F12, KeyCode::F1}};

// Does no range check: the caller must keep steps inside a run of consecutive key codes.
KeyCode KeyAfter(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

}  // namespace

KeyCode KeyCodeOf(const SDL_Keysym& key) {
    // SDL's symbol follows the layout: on a French keyboard the key at the place of Q has the
    // symbol a and gives KeyCode::A. For the symbol c the distance is 2, which gives the key code
    // two after A. This has to come before the runs, which would take that same key for Q.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return KeyAfter(KeyCode::A, key.sym - SDLK_a);
    }
    // Reached by digits and function keys, and by letter keys whose symbol is not a Latin letter,
    // as on a Cyrillic layout. F5 lies 4 after F1, so it gives the key code 4 after KeyCode::F1.
    // The French top row, whose symbols are not digits, still gives digits here.
    for (const KeyRun& run : KeyRuns) {
        if (key.scancode >= run.first && key.scancode <= run.last) {
            return KeyAfter(run.firstKey, key.scancode - run.first);
        }
    }
    for (const auto& [scancode, keyCode] : SingleKeys) {
        if (scancode == key.scancode) {
            return keyCode;
        }
    }
    return KeyCode::None;
}

KeyCode KeyCodeOfMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::MouseLeft;
        case SDL_BUTTON_RIGHT:
            return KeyCode::MouseRight;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::MouseMiddle;
        // Further buttons, such as those on a mouse's side, have no key code.
        default:
            return KeyCode::None;
    }
}

}  // namespace tavrik
