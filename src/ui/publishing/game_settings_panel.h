#pragma once

#include <optional>

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "catalogue/elements/game_genre_manager.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class Dropdown;
class InputField;
class SlidingToggle;

/// A form for a game's title, description and genre, and for whether others may copy it.
class GameSettingsPanel : public UIPanel, public IInit {
public:
    static constexpr int DescriptionLineLimits = 9;
    static void Describe(Fields<GameSettingsPanel>& fields);

    void Init() override;
    using UIPanel::Show;
    /// Filled in from that published game; an empty id means a new one.
    virtual void ShowForGame(const std::string& editGameId);

    const std::string& CurrentTitle() const;
    const std::string& CurrentDescription() const;
    /// Empty while none is chosen.
    std::string CurrentGameGenreId() const;
    bool CurrentBranchingStatus() const;
    void SetCurrentBranchingStatus(bool allowsCopies);
    /// Three characters that are not white space.
    static bool IsLongEnough(std::string_view text);
    bool IsInputValid() const;
    /// Against the game as it was loaded, which is `gameData`.
    bool HasValueChanged() const;

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

protected:
    virtual void OnSubmit() {}
    /// The fields now show `gameData`.
    virtual void OnGameLoaded() {}
    void Update() override;
    bool IsEditMode() const { return !gameId.empty(); }

    Ref<InputField> titleInput;
    Ref<InputField> descriptionInput;
    Ref<Dropdown> genreDropdown;
    Ref<SlidingToggle> branchingToggle;
    Ref<Button> submitButton;
    Ref<SceneObject> loadingOverlay;
    Ref<SceneObject> gameDoesNotExistPanel;
    std::string gameId;
    std::optional<GameData> gameData;  ///< Empty until that game has been loaded.
    bool isAgeValidated = true;

private:
    Task<> LoadGameSettingsRoutine();
    Task<> FillGenres();
    void SelectGenreOfGame();
    void Retry() { ShowForGame(gameId); }

    std::vector<GameGenre> genres;
    TaskHandle loading;
    bool isEscapeTaken = false;
};

}  // namespace tavrik
