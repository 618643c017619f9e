/*
 * Resets the form, shows it, then fills it from two awaited sources: the genre list and, when
 * editing, the published game. `gameId` decides between a new game and an edit, and `gameData`
 * holds the loaded baseline that the genre choice and the change check use. ShowForGame sets the
 * one and clears the other before it starts the loading task, because that task reads and fills
 * them.
 */
#include "ui/publishing/game_settings_panel.h"

#include <algorithm>

#include "backend/graphql/queries.h"
#include "core/preferences/preference_utils.h"
#include "engine/input/input.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"

namespace tavrik {

void GameSettingsPanel::Describe(Fields<GameSettingsPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("titleInput", &GameSettingsPanel::titleInput);
    fields.Required("descriptionInput", &GameSettingsPanel::descriptionInput);
    fields.Required("genreDropdown", &GameSettingsPanel::genreDropdown);
    fields.Required("branchingToggle", &GameSettingsPanel::branchingToggle);
    fields.Required("submitButton", &GameSettingsPanel::submitButton);
    fields.Required("loadingOverlay", &GameSettingsPanel::loadingOverlay);
    // This reference may be absent, so each use of it is guarded by a check.
    fields.Add("gameDoesNotExistPanel", &GameSettingsPanel::gameDoesNotExistPanel);
    fields.Method("Retry", &GameSettingsPanel::Retry);
}

void GameSettingsPanel::Init() {
    // ShowForGame calls this on each opening; the flag keeps OnSubmit from being added to the
    // button a second time.
    if (std::exchange(IsInit, true)) {
        return;
    }
    descriptionInput->lineLimit = DescriptionLineLimits;
    submitButton->onClick.Add(this, &GameSettingsPanel::OnSubmit);
    branchingToggle->Init();
}

void GameSettingsPanel::ShowForGame(const std::string& editGameId) {
    Init();
    // Ends a load that is still waiting, whose late answer would otherwise fill the form with the
    // game opened before.
    loading.Stop();
    gameId = editGameId;
    gameData.reset();
    isAgeValidated = TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated;
    titleInput->SetTextSilently("");
    descriptionInput->SetTextSilently("");
    // Copying starts as allowed for a validated age; for others it is off and the toggle is
    // locked.
    SetCurrentBranchingStatus(isAgeValidated);
    branchingToggle->GetToggle().SetInteractable(isAgeValidated);
    // `gameData` was just cleared, so this unselects the genre left from the last opening.
    SelectGenreOfGame();
    // A new game has nothing to wait for except the genres, so its form is not covered.
    loadingOverlay->SetActive(IsEditMode());
    if (gameDoesNotExistPanel) {
        gameDoesNotExistPanel->SetActive(false);
    }
    Show();
    loading = LoadGameSettingsRoutine();
}

Task<> GameSettingsPanel::LoadGameSettingsRoutine() {
    // The genres are kept between openings; an empty list is asked for again next time. They come
    // before the game so that its genre can be found among them.
    if (genres.empty()) {
        co_await FillGenres();
    }
    if (!IsEditMode()) {
        co_return;
    }
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery(QueryNames::GetGameDataById, {{"id", gameId}});
    gameData = answer.Find<GameData>("data.getGame");
    // Uncovered before the result is checked, so that the notice about a missing game is not left
    // under the overlay.
    loadingOverlay->SetActive(false);
    if (!gameData) {
        if (gameDoesNotExistPanel) {
            gameDoesNotExistPanel->SetActive(true);
        }
        co_return;
    }
    titleInput->SetTextSilently(gameData->title);
    descriptionInput->SetTextSilently(gameData->description);
    SetCurrentBranchingStatus(isAgeValidated && gameData->isBranching);
    SelectGenreOfGame();
    OnGameLoaded();
}

Task<> GameSettingsPanel::FillGenres() {
    genres = co_await GameGenreManager::Instance().GetAllGenres();
    std::vector<std::string> titles;
    for (const GameGenre& genre : genres) {
        titles.push_back(genre.Title);
    }
    genreDropdown->SetOptionTexts(titles);
    SelectGenreOfGame();
}

void GameSettingsPanel::SelectGenreOfGame() {
    // The dropdown's value is the position in `genres`: a match on the third genre gives 2. No
    // loaded game, or an id that is not in the list, gives -1.
    const auto found = gameData ? std::ranges::find(genres, gameData->genreId, &GameGenre::Id) : genres.end();
    genreDropdown->SetValueSilently(found == genres.end() ? -1 : static_cast<int>(found - genres.begin()));
}

const std::string& GameSettingsPanel::CurrentTitle() const {
    return titleInput->Text();
}

const std::string& GameSettingsPanel::CurrentDescription() const {
    return descriptionInput->Text();
}

std::string GameSettingsPanel::CurrentGameGenreId() const {
    const int index = genreDropdown->Value();
    // The value is -1 while nothing is chosen, which must not be used as an index.
    return index >= 0 && index < std::ssize(genres) ? genres[index].Id : "";
}

bool GameSettingsPanel::CurrentBranchingStatus() const {
    return branchingToggle->GetToggle().IsOn();
}

void GameSettingsPanel::SetCurrentBranchingStatus(bool allowsCopies) {
    branchingToggle->SetToggle(allowsCopies, false);
}

bool GameSettingsPanel::IsLongEnough(std::string_view text) {
    constexpr int MinCharacters = 3;
    // Counts decoded characters rather than bytes, so an accented letter counts once. " a b " has
    // two and fails; "a b c" has three and passes.
    return std::ranges::count_if(DecodeUtf8(text), [](char32_t each) { return !IsWhiteSpace(each); }) >= MinCharacters;
}

bool GameSettingsPanel::IsInputValid() const {
    return IsLongEnough(CurrentTitle()) && IsLongEnough(CurrentDescription()) && !CurrentGameGenreId().empty();
}

bool GameSettingsPanel::HasValueChanged() const {
    // Without a loaded game there is nothing to compare with, so the answer is false.
    return gameData && (CurrentTitle() != gameData->title || CurrentDescription() != gameData->description ||
                        CurrentGameGenreId() != gameData->genreId || CurrentBranchingStatus() != gameData->isBranching);
}

void GameSettingsPanel::Update() {
    // The key belongs to a field being typed into, an open list or a dialog first; those let go of it in its own frame.
    const bool wasTaken = std::exchange(isEscapeTaken, Input::IsTyping() || genreDropdown->IsOpen() ||
                                                           (Modal::IsReady() && !Modal::Instance()->IsHidden()));
    // Both this frame and the last must be free. If Escape closes the open list, the list may
    // already read as closed here, but `wasTaken` still holds the last frame's state and the panel
    // stays.
    if (Input::WasPressed(KeyCode::Escape) && !wasTaken && !isEscapeTaken && Gui::State != GuiState::Editor) {
        ConsumeEscapeKey();
    }
}

}  // namespace tavrik
