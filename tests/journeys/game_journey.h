#pragma once

#include <optional>

#include "backend/records/user_data.h"
#include "savegames/records/save_game.h"
#include "tests/journeys/journey.h"

namespace tavrik {

class X_FactionAsset;

/// Runs a small game that the test puts together, on level ground.
///
///     PutPlayer();
///     Put("x_parkour_finish", {0, 0, 5});
///     Play();
///     MovePlayerTo({0, 0, 5});
///     app.Until("You win!");
class GameJourney : public Journey {
protected:
    GameJourney();

    /// Ids count from 1. The record may be changed until the next is put.
    SaveGameSceneAsset& Put(const std::string& slug, Vector3 position, std::vector<CustomValue> values = {});
    /// A playable knight, who looks along +z. The first one is the player.
    SaveGameSceneAsset& PutPlayer(Vector3 position = {}, std::vector<CustomValue> values = {});

    /// Starts the app, and the game as a published one. They return once it is running, or being built.
    void Play(Edition edition = Edition::Web);
    /// Only sets the loading off, for a game that does not go straight to its run.
    void LoadPublished(Edition edition = Edition::Web);
    /// The same as a draft.
    void Build(Edition edition = Edition::Phone);
    /// Starts the app, and opens the draft as an earlier run left it.
    void Reopen();
    /// These two are for a draft.
    void StartTestPlay();
    void StopTestPlay();
    /// Until the loading screens have gone.
    void AwaitRun();
    /// Presses Start in the lobby, and awaits the run.
    void StartFromLobby();
    void AwaitEditor();

    /// Waits for it first: the buttons of a result come late.
    void Choose(const std::string& button);

    X_FactionAsset& Player();
    /// At once; then it lets a few frames pass.
    void MovePlayerTo(Vector3 position);

    /// Takes a picture and checks that its four corners show what the middle of its lower edge shows, as a panel that
    /// fills the screen with square corners leaves nothing of what lies behind it there.
    void ExpectSquareCorners();

    SaveGame game;
    /// The published game's; none makes the player its creator.
    std::optional<UserData> author;
    /// Empty for the app's own server.
    std::string serverUrl;

private:
    void StartAndSignIn(Edition edition);
    void OpenDraft();
};

}  // namespace tavrik
