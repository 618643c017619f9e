#pragma once

#include <memory>

#include "backend/records/game_data.h"
#include "engine/tasks/task.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/fault_proxy.h"

namespace tavrik {

/// Drives the menu's pages against the real server, with a proxy for faults before it.
class GamePagesJourney : public GameJourney {
protected:
    /// Returns with the play tab showing.
    void OpenMenu(LaunchOptions options = {});
    /// Returns once its list has been built.
    void OpenBuildTab();
    void OpenPageOf(const GameData& published);

    /// The sample game that every server has.
    GameData SampleGame();
    /// The user publishes the sample game's files. With the id of a copy's draft, the game descends from the original.
    GameData Publish(const std::string& title, const std::string& draftId = {});
    /// The user publishes the test's own game, with the sample's cover and ground. A game for rooms is not branched.
    GameData PublishOwnGame(bool isMultiplayer = false);
    GameData Fetch(const std::string& gameId);
    /// Turns the wheel over the middle of the screen until the target shows.
    void ScrollTo(const std::string& target, float notches = -2);

    template <class T>
    T Await(const Task<T>& task) {
        app.Until([&] { return task.IsDone(); });
        return task.Result();
    }

    std::unique_ptr<FaultProxy> proxy;

private:
    /// An empty savegame stands for the sample's.
    GameData PublishFiles(const std::string& title, const std::string& draftId, const std::string& savegame,
                          bool isMultiplayer = false);
};

}  // namespace tavrik
