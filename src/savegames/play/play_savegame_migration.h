#pragma once

namespace tavrik {

struct PlaySavegame;
struct SaveGame;

/// Fits a player's progress to a game that has been published anew since.
namespace PlaySavegameMigration {

/// A play save of that version or a later one stays as it is.
void Migrate(int contentVersion, PlaySavegame& playSavegame, const SaveGame& savegame);

}  // namespace PlaySavegameMigration

}  // namespace tavrik
