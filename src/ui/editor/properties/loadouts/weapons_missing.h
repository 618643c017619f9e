#pragma once

namespace tavrik {

/// For weapon bundles that did not load: saves the draft, whose pending save the way back to the menu would cancel,
/// and shows "Oops!", whose "Ok" goes back to the menu.
void ShowWeaponsMissing();

}  // namespace tavrik
