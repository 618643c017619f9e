#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace tavrik {

class Camera;
class X_CharacterAsset;
struct UserAvatar;

/// Keeps the user's avatar on the device and sends its head as the profile picture. Every instance reads the stored
/// avatar into AvatarSwitch::Avatar when it wakes; the avatar creator writes it back.
class AvatarSaveController : public Component {
public:
    static void Describe(Fields<AvatarSaveController>& fields);

    static constexpr const char* CharacterDataGzipFilename = "character.gzip";
    static constexpr const char* AvatarScreenshotFilename = "avatar-screenshot.jpg";
    static constexpr const char* ProfilePictureFilename = "profile-picture-screenshot.jpg";
    static constexpr const char* ProfilePictureWebFormFieldName = "profilePicture";
    static constexpr const char* ProfilePictureWebFormFieldType = "image/jpeg";
    static constexpr const char* User = "user";
    static constexpr int AvatarScreenshotWidthRes = 1024;
    static constexpr int AvatarScreenshotHeightRes = 1024;
    static constexpr int ProfilePictureWidthRes = 256;
    static constexpr int ProfilePictureHeightRes = 256;
    static constexpr Vector3 TeenGirlProfilePictureCameraTarget{0.0f, 1.35f, -0.5f};
    static constexpr Vector3 TeenBoyProfilePictureCameraTarget{0.0f, 1.45f, -0.6f};

    /// The data folder's "characters/", ending in a separator.
    static std::string CharactersPath();
    static std::shared_ptr<UserAvatar>& CurrentAvatar();

    bool IsInit = false;

    /// Once per instance. A file that cannot be read, inflated or parsed goes to the crash log and is skipped.
    void LoadAllUserCharacters();
    /// Deletes the files of the characters folder (not its subfolders) and forgets the current avatar.
    static void ClearAllUserCharactersData();

    /// Stores what the creator's character wears, with the two pictures and the upload of the head on request.
    Task<> SaveAvatarRoutine(bool saveScreenShot, bool saveProfilePicture);
    /// Writes the avatar's record, and each picture that has bytes; a picture left empty keeps its earlier file.
    static void SaveCharacterGzip(const UserAvatar& character, std::string_view avatarScreenshotData,
                                  std::string_view profilePictureData);
    /// PNG bytes of what the camera sees, on a transparent ground. `mainCamera`, if given, is off meanwhile.
    static std::string GetCameraScreenshot(int resWidth, int resHeight, Camera& altCamera, Camera* mainCamera);
    /// The whole character, facing the camera as placed.
    static std::string GetAvatarScreenshotData(X_CharacterAsset& character, Camera& avatarCamera, Camera* mainCamera);
    /// The head, framed for the boy or the girl.
    static std::string GetProfilePictureData(const UserAvatar& avatar, Camera& profilePictureCamera,
                                             Camera* mainCamera);
    /// The local position of the profile camera for that base character.
    static Vector3 ProfilePictureCameraTarget(std::string_view assetSlug);

    /// PATCHes the picture as the signed-in user's; does nothing for empty bytes.
    static Task<> UploadProfilePicture(std::string profilePictureData);
    static void UploadProfilePictureCallback(const std::string& answer, int responseCode);

private:
    void OnWake() override;
};

}  // namespace tavrik
