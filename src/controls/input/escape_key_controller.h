#pragma once

#include <functional>

namespace tavrik {

namespace EscapeKeyController {

/// Gives the key to whatever is on top: a dialog, a panel, the selection, the cursor's lock or the pause menu.
void OnEscapeKeyPressed();

/// Studio's editor closes its open tab, and gives whether one was open. Set by its top bar.
inline std::function<bool()> CloseStudioTab;

}  // namespace EscapeKeyController

}  // namespace tavrik
