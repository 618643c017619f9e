/*
 * Shows a user's picture and swaps in a silhouette while there is none. DownloadProfilePicture
 * clears the old state and starts one stoppable task, which fetches the texture, keeps a copy on
 * the device for the signed-in user, shows it and then raises the event. Loading the saved copy
 * only changes the image. Every change of image goes through SetPicture, which keeps picture and
 * silhouette in step.
 */
#include "ui/menu/profile/profile_picture_component.h"

#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/texture_util.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"

namespace tavrik {

namespace {

// A failed write is logged and swallowed here, so Download still goes on to show the picture and
// raise its event.
void StoreProfilePictureLocally(const std::shared_ptr<Texture>& texture) {
    try {
        WriteDispensableFile(ProfilePictureComponent::LocalPicturePath(),
                             EncodeJpeg(TextureUtil::GetReadableTexture(texture)->ToPicture()));
    } catch (const std::exception& error) {
        Logging::LogCrashReportError(
            std::string("[StoreProfilePictureLocally] failed to save profile picture locally. ") + error.what());
    }
}

}  // namespace

TAVRIK_REGISTER(ProfilePictureComponent);

void ProfilePictureComponent::Describe(Fields<ProfilePictureComponent>& fields) {
    fields.Required("profilePicture", &ProfilePictureComponent::profilePicture);
    fields.Required("anonymousProfilePicture", &ProfilePictureComponent::anonymousProfilePicture);
    fields.Required("profilePictureLoading", &ProfilePictureComponent::profilePictureLoading);
    fields.Add("editAvatarIcon", &ProfilePictureComponent::editAvatarIcon);
    fields.Add("enableEditProfileIconIfLocalUser", &ProfilePictureComponent::enableEditProfileIconIfLocalUser);
}

std::string ProfilePictureComponent::LocalPicturePath() {
    return JoinPath(AvatarSaveController::CharactersPath(), AvatarSaveController::ProfilePictureFilename);
}

void ProfilePictureComponent::OnDisable() {
    profilePictureLoading->SetActive(false);
}

// The reset comes first because it stops a running download, whose late result would otherwise
// replace this user's picture. A user without a picture name is left with the silhouette and no
// edit icon.
void ProfilePictureComponent::DownloadProfilePicture(const UserData& user) {
    ResetProfilePicture();
    if (!user.profilePicture.empty()) {
        download = Download(user.profilePicture, user.id == Authenticator::CurrentUser.id);
    }
}

Task<> ProfilePictureComponent::Download(std::string name, bool isLocalUser) {
    profilePictureLoading->SetActive(true);
    if (editAvatarIcon) {
        editAvatarIcon->SetActive(isLocalUser && enableEditProfileIconIfLocalUser);
    }
    const auto texture = co_await KeepRunning(RemoteTextureUtil::LoadUserProfilePicture(name, ImageSizes::Small));
    // Hidden before the result is checked, so a failed load does not leave the loading sign on.
    // The silhouette then stays and no event is raised.
    profilePictureLoading->SetActive(false);
    if (!texture) {
        co_return;
    }
    if (isLocalUser) {
        StoreProfilePictureLocally(texture);
    }
    // Set before the event, since ProfileScreen answers it with SetUp, which reads the saved file
    // whenever HasProfilePicture is still false.
    SetPicture(texture);
    ProfilePictureDownloadedEvent(texture);
}

void ProfilePictureComponent::LoadLocalProfilePicture() {
    SetPicture(TextureUtil::LoadFromFile(LocalPicturePath()));
}

void ProfilePictureComponent::ResetProfilePicture() {
    download.Stop();
    profilePictureLoading->SetActive(false);
    if (editAvatarIcon) {
        editAvatarIcon->SetActive(false);
    }
    SetPicture(nullptr);
}

bool ProfilePictureComponent::HasProfilePicture() const {
    return static_cast<bool>(profilePicture->sprite);
}

void ProfilePictureComponent::SetPicture(std::shared_ptr<Texture> texture) {
    // Must read the texture before the move below, which leaves it null and would turn the
    // silhouette on for every picture.
    anonymousProfilePicture->SetActive(!texture);
    profilePicture->sprite = std::move(texture);
}

}  // namespace tavrik
