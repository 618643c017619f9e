/*
 * Declares the web player's front page and the data it is opened with. The handlers switch between
 * screens held as references, and both ways of starting a game go through PlayGame.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/web_player/game_player_manager.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Image;
class TavrikPlayerServers;
class TextLabel;

struct TavrikPlayerIntroData : IUiData {
    // Has to hold a game, since OnShow takes it out without a check.
    GamePlayerInitializationResult Result;
    std::shared_ptr<SaveGame> CachedSaveGame;
};

/// The web player's front page: the game's cover and title, and the ways into it.
class TavrikPlayerIntroPanel : public UIPanel {
public:
    static void Describe(Fields<TavrikPlayerIntroPanel>& fields);

private:
    void OnWake() override;
    void OnShow(const UiData& data) override;

    void SetupGame(const GameData& game);
    void PlayGame(const HostOptions& hostOptions);
    void ShowScreen(const SceneObject* screen);
    // Also the way out of the age gate, and the state in which PlayGame leaves the panel.
    void BackToMainMenu() { ShowScreen(menuScreen); }
    void OnPlayClick();
    void OnServersClick();
    void OnOptionsClick() { ShowScreen(optionsScreen); }
    void OnAgeGateSubmit() { BackToMainMenu(); }

    std::vector<Ref<Image>> gamePicture;
    std::vector<Ref<TextLabel>> gameTitle;
    Ref<TextLabel> authorText;
    Ref<TextLabel> descriptionText;
    Ref<TextLabel> versionText;
    Ref<SceneObject> menuScreen;
    Ref<SceneObject> serversButton;
    Ref<TavrikPlayerServers> serverScreen;
    Ref<SceneObject> optionsScreen;
    Ref<SceneObject> ageGateScreen;
    // Set by SetupGame and read by PlayGame, so the panel must have been shown before a game can
    // start.
    GameData gameData;
};

}  // namespace tavrik
