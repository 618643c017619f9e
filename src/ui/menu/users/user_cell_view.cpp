/*
 * Binds a user record to a list cell and swaps the placeholder for the user's own picture once
 * that has loaded. SetData passes the record to setProfilePicture, which stores the id and picture
 * name, puts the placeholder back and starts LoadPicture. A finished load compares its name with
 * the stored one, so a cell that was rebound in the meantime keeps the newer user's look.
 * OpenUserProfile uses the stored id and tells the profile screen which panel to go back to.
 */
#include "ui/menu/users/user_cell_view.h"

#include "backend/pictures/remote_texture_loader.h"
#include "backend/records/user_data.h"
#include "challenges/challenges_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/menu/game_page/game_history_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/profile/public_profile_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

UIPanel* WayBackFromProfile() {
    switch (MainMenuUI::ActiveScreen) {
        case MainMenuUI::Screens::GameScreen:
            return MainMenuUI::GameScreen().Get();
        case MainMenuUI::Screens::PublicProfileScreen:
            return MainMenuUI::PublicProfileScreen().Get();
        default:
            return MainMenuUI::PlayScreen().Get();
    }
}

}  // namespace

TAVRIK_REGISTER(UserButton);
TAVRIK_REGISTER(UserCellView);

void UserCellView::Describe(Fields<UserCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("container", &UserCellView::container);
    fields.Required("profilePicture", &UserCellView::profilePicture);
    fields.Required("defaultPicture", &UserCellView::defaultPicture);
    fields.Add("playerChallengesLevel", &UserCellView::playerChallengesLevel);
    fields.Method("OpenUserProfile", &UserCellView::OpenUserProfile);
}

void UserCellView::SetData(int newDataIndex, std::any newData) {
    // newData is moved from here, so the record is read back through DataAs below.
    CellView::SetData(newDataIndex, std::move(newData));
    setProfilePicture(DataAs<UserData>());
    // The badge is registered with Add, not Required, so a layout may leave it out.
    if (playerChallengesLevel) {
        const UserData* user = DataAs<UserData>();
        playerChallengesLevel->SetPlainText(
            user ? std::to_string(ChallengeUtils::LevelOf(user->challengeSeasonProgression)) : "");
    }
}

void UserCellView::setProfilePicture(const UserData* user) {
    SetVisible(user != nullptr);
    userId = user ? user->id : "";
    if (const auto button = GetComponent<UserButton>()) {
        button->SetUserId(userId);
    }
    currentTexture = user ? user->profilePicture : "";
    // The placeholder comes back before any load starts; otherwise a reused cell would show the
    // previous user's picture until the new one arrived.
    profilePicture->sceneObject->SetActive(false);
    defaultPicture->SetActive(true);
    if (!currentTexture.empty()) {
        LoadPicture(currentTexture);
    }
}

Task<> UserCellView::LoadPicture(std::string name) {
    const auto texture = co_await RemoteTextureUtil::LoadUserProfilePicture(name, ImageSizes::Small);
    // If the cell was bound to "a" and then to "b", the late "a" no longer matches currentTexture
    // and is dropped.
    if (texture && name == currentTexture) {
        profilePicture->sprite = texture;
        profilePicture->sceneObject->SetActive(true);
        defaultPicture->SetActive(false);
    }
}

void UserCellView::SetVisible(bool visible) {
    container->SetActive(visible);
}

bool UserCellView::IsProfilePictureLoaded() const {
    // Stays false after a load that gave no texture, not just while one is running.
    return currentTexture.empty() || profilePicture->sceneObject->IsActiveSelf();
}

void UserCellView::OpenUserProfile() {
    // A copy, as hiding the list around this cell may unbind it.
    const std::string id = userId;
    if (!id.empty()) {
        MainMenuUI::GameHistoryPanel()->Hide();
        MainMenuUI::PublicProfileScreen()->ShowProfile(id, WayBackFromProfile());
    }
}

std::string NameOrAnonymous(const std::optional<UserData>& user) {
    return user && !user->username.empty() ? user->username : "Anonymous";
}

}  // namespace tavrik
