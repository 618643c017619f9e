#pragma once

#include <optional>
#include <string>

#include "core/facades/facade.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// The menu's screens as the scene's loader sees them on its way between the menu and a game. The app installs it as
/// it starts, so that every program that links the game has it.
class TavrikMenu : public Facade<TavrikMenu> {
public:
    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        /// The screen that the menu had open, again.
        virtual void OpenActiveScreen() = 0;
        /// Whether the menu's scene has set itself up.
        virtual bool IsActive() = 0;
        /// Whether the creator came to the game from their profile.
        virtual bool CameFromProfile() = 0;
        /// Counts a game played out, for when to ask for a review; nothing where the app asks for none.
        virtual void CountGamePlayed() = 0;
        /// What the menu needs before a game is entered from it: the catalogue of game elements, whole.
        virtual Task<> EnsureValidGameElementCache() = 0;
        /// The game that the draft being shared replaces: empty for a new game, none while nothing is being shared.
        virtual std::optional<std::string> GameToPublishOver() = 0;
        /// The publish screen, for the draft being shared, in place of the play screen.
        virtual void OpenPublishScreen() = 0;
    };

    static void OpenActiveScreen() { Installed().OpenActiveScreen(); }
    static bool IsActive() { return Installed().IsActive(); }
    static bool CameFromProfile() { return Installed().CameFromProfile(); }
    static void CountGamePlayed() { Installed().CountGamePlayed(); }
    static Task<> EnsureValidGameElementCache() { return Installed().EnsureValidGameElementCache(); }
    static std::optional<std::string> GameToPublishOver() { return Installed().GameToPublishOver(); }
    static void OpenPublishScreen() { Installed().OpenPublishScreen(); }
};

}  // namespace tavrik
