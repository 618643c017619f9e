#pragma once

#include "engine/input/key_code.h"

struct SDL_Keysym;

namespace tavrik {

/// Letters go by the keyboard's layout where it has Latin ones; all else goes by its place.
KeyCode KeyCodeOf(const SDL_Keysym& key);
KeyCode KeyCodeOfMouseButton(int button);

}  // namespace tavrik
