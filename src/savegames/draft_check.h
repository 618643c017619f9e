#pragma once

#include <string_view>

namespace tavrik {

/// Throws for a savegame's text that `SaveGameController::GetSaveGameFromJson` refuses, and for nothing else, but
/// reads the records of its assets one at a time and keeps none: a large game's tree and record took some 20 MB at
/// once. For a text that is only checked before it is sent or kept (draft_loading.cpp).
void CheckSaveGameText(std::string_view text);

}  // namespace tavrik
