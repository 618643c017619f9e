#pragma once

#include <memory>
#include <string>

#include "engine/tasks/task.h"

namespace tavrik {

struct HostOptions;
struct SaveGame;

/// Once the game scene is up, gets the savegame of `GameManager::CurrentGame` and has SceneController restore it. Each
/// load stops the one before; one that fails tells the user, and goes back to the menu.
namespace SceneLoader {

/// Without a savegame, the game's own is downloaded.
void LoadGame(const HostOptions& hostOptions, std::shared_ptr<SaveGame> savegame = {});
void LoadTemplate();
/// Opens the draft that updates the game, and starts one if there is none.
void LoadUpdateForPublishedGame();
void LoadDraftById(std::string savegameId, std::string heightmapUrl, std::string savegameUrl, bool isRemotePlay);
void CancelLoading();

}  // namespace SceneLoader

}  // namespace tavrik
