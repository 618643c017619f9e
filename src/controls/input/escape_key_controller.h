#pragma once

namespace tavrik {

namespace EscapeKeyController {

/// Gives the key to whatever is on top: a dialog, a panel, the selection, the cursor's lock or the pause menu.
void OnEscapeKeyPressed();

}  // namespace EscapeKeyController

}  // namespace tavrik
