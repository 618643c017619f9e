/*
 * Keeps the user's avatar as a gzipped JSON record with two pictures beside it, and shares the
 * loaded one through AvatarSwitch::Avatar. An instance reads the folder once on waking. Saving
 * goes the other way: the creator's character gives its items, the cameras take the pictures, and
 * the files are written while the upload of the profile picture runs on its own. Textures from
 * both ways pass through one list of pictures still held, so equal bytes share a texture. The
 * upload's answer updates the signed-in user and is then announced by an event.
 */
#include "multiplayer/avatars/creator/avatar_save_controller.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "backend/records/user_data.h"
#include "backend/rest/http_request_handler.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/characters.h"

namespace tavrik {

namespace {

/// A texture made from an avatar's picture file, with the file's bytes, which live exactly as long as the texture is
/// held.
struct PictureInMemory {
    std::string bytes;
    std::shared_ptr<Texture> texture;
};

/// The texture of a picture file's bytes. Each opening of the creator reads the user's avatars again, while the avatar
/// read or saved before is still held with its pictures, so where these are in full the bytes that a texture still
/// held was made from, that one is given again rather than the picture decoded anew into fresh memory. Nothing is kept
/// alive here: the bytes go with the last hold of their texture.
std::shared_ptr<Texture> TextureOfPicture(std::string_view bytes, std::string_view source) {
    auto& inMemory = Immortal<std::vector<std::weak_ptr<const PictureInMemory>>>();
    // Entries whose texture nobody holds any more are swept on each call, so the list does not
    // grow with every opening of the creator.
    std::erase_if(inMemory, [](const auto& picture) { return picture.expired(); });
    for (const std::weak_ptr<const PictureInMemory>& held : inMemory) {
        if (const std::shared_ptr<const PictureInMemory> picture = held.lock(); picture && picture->bytes == bytes) {
            // This shared pointer points to the texture but owns the whole PictureInMemory.
            // Handing out the inner texture pointer instead would let the entry expire at once,
            // and the bytes could not be compared on the next call.
            return {picture, picture->texture.get()};
        }
    }
    // Decoding comes before the entry is made, so a picture that throws here leaves nothing in the
    // list.
    const auto picture = std::make_shared<const PictureInMemory>(
        PictureInMemory{std::string(bytes), Texture::FromPicture(DecodePicture(bytes, source))});
    inMemory.push_back(picture);
    return {picture, picture->texture.get()};
}

/// A picture file's texture, or null when it is missing or does not decode.
std::shared_ptr<Texture> LoadPicture(const std::string& path) {
    const std::optional<std::string> bytes = ReadFileIfExists(path);
    // An empty file counts as missing and is not handed to the decoder.
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    try {
        return TextureOfPicture(*bytes, path);
    } catch (const IoError&) {
        return nullptr;
    }
}

// Joins with a single slash: "base" and "base/" with "user" both give "base/user". An empty base
// gives "user" without a leading slash.
std::string JoinUrl(std::string base, std::string_view part) {
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base.append(part);
}

}  // namespace

TAVRIK_REGISTER(AvatarSaveController);

void AvatarSaveController::Describe(Fields<AvatarSaveController>&) {}

std::string AvatarSaveController::CharactersPath() {
    return JoinPath(DataFolder(), "characters") + "/";
}

// Returns the shared pointer by reference, so an assignment to the result replaces the avatar for
// everyone who reads AvatarSwitch::Avatar.
std::shared_ptr<UserAvatar>& AvatarSaveController::CurrentAvatar() {
    return AvatarSwitch::Avatar;
}

void AvatarSaveController::OnWake() {
    LoadAllUserCharacters();
}

void AvatarSaveController::LoadAllUserCharacters() {
    if (IsInit) {
        return;
    }
    // Set before the reading, so a folder that fails partway is not read again by this instance.
    IsInit = true;
    const std::string folder = CharactersPath();
    // On a first start there is no folder yet, and the listing below needs one.
    CreateFolder(folder);
    for (const std::string& path : ListFiles(folder)) {
        // The pictures lie in the same folder as the record and are passed over here; they are
        // loaded with their record below.
        if (ExtensionOf(path) != ".gzip") {
            continue;
        }
        auto avatar = std::make_shared<UserAvatar>();
        try {
            *avatar = FromJsonText<UserAvatar>(Gunzip(ReadFile(path), path), JsonMode::Fields, path);
        } catch (const std::exception& error) {
            Logging::LogCrashReportError(std::string("[AvatarSaveController] skipped a stored avatar: ") +
                                         error.what());
            continue;
        }
        const std::string avatarFolder = FolderOf(path);
        avatar->AvatarSprite = LoadPicture(JoinPath(avatarFolder, AvatarScreenshotFilename));
        avatar->ProfilePictureTexture = LoadPicture(JoinPath(avatarFolder, ProfilePictureFilename));
        for (CustomItemInfo& info : avatar->customInfos.Infos) {
            if (info.Name == "Weapons") {
                // Stored weapons are not taken over: both entries start as fists whatever the file
                // says.
                info.CurrentItemSlugs = {"x_fist", "x_fist"};
            }
        }
        // Each readable record replaces the one before, so with several the last one listed stays.
        // With none, the current avatar is left as it was.
        CurrentAvatar() = std::move(avatar);
    }
}

Task<> AvatarSaveController::SaveAvatarRoutine(bool saveScreenShot, bool saveProfilePicture) {
    // A function rather than a value, because the character is looked up again after the wait for
    // the next frame, when it may have changed or gone.
    const auto character = [] {
        const Ref<Characters> podium = CharacterCreator::Characters;
        return podium ? podium->CharacterAsset : nullptr;
    };
    if (!CurrentAvatar() || !character()) {
        co_return;
    }
    // Puts default items in place of locked ones before the items are read, so that neither the
    // record nor the pictures show something locked. The frame's wait lets the change take effect.
    CharacterCreator::CheckEquippedLockedItems();
    co_await NextFrame();
    const Ref<CharacterCreator> creator = CharacterCreator::Instance;
    const std::shared_ptr<UserAvatar> avatar = CurrentAvatar();
    const Ref<X_CharacterAsset> shown = character();
    // The scene can be left during the wait, so what was checked above is checked again, along
    // with the creator.
    if (!avatar || !shown || !creator) {
        co_return;
    }
    if (shown->Custom) {
        avatar->customInfos = shown->Custom->GetCustomInfos(false);
    }
    // Left empty when a picture is not wanted or its camera is absent; SaveCharacterGzip then does
    // not touch the earlier file.
    std::string avatarPicture;
    std::string profilePicture;
    if (saveScreenShot && creator->AvatarCamera()) {
        avatarPicture = GetAvatarScreenshotData(*shown, *creator->AvatarCamera(), creator->MainCamera());
        avatar->AvatarSprite = TextureOfPicture(avatarPicture, "picture");
    }
    if (saveProfilePicture && creator->ProfilePictureCamera()) {
        profilePicture = GetProfilePictureData(*avatar, *creator->ProfilePictureCamera(), creator->MainCamera());
        avatar->ProfilePictureTexture = TextureOfPicture(profilePicture, "picture");
        // Started but not awaited, so neither saving nor quitting waits for the network. The
        // routine gets its own copy of the bytes, which are still needed for the file below.
        Routines::StartRoutine(UploadProfilePicture(profilePicture));
    }
    try {
        SaveCharacterGzip(*avatar, avatarPicture, profilePicture);
    } catch (const std::exception& error) {
        // A failed write is logged and goes no further, so that the unloading below, and a quit
        // waiting for this routine, still take place.
        Logging::LogCrashReportError(std::string("[AvatarCreator] the avatar was not saved: ") + error.what());
    }
    CharacterCreatorBundlesLoader::UnloadUnselectedBundles();
}

void AvatarSaveController::ClearAllUserCharactersData() {
    const std::string folder = CharactersPath();
    if (FolderExists(folder)) {
        for (const std::string& path : ListFiles(folder)) {
            RemoveFile(path);
        }
    }
    // SaveAvatarRoutine returns at once while this is null; opening the creator puts a default
    // avatar here.
    CurrentAvatar() = nullptr;
}

void AvatarSaveController::SaveCharacterGzip(const UserAvatar& character, std::string_view avatarScreenshotData,
                                             std::string_view profilePictureData) {
    // Packed before any file is touched, so an avatar that cannot be turned into JSON leaves the
    // stored record as it was.
    const std::string packed = Gzip(ToJsonText(character, JsonMode::Fields), 9);
    // An avatar without an id is stored directly in the characters folder, one with an id in a
    // subfolder of that name.
    const std::string folder = character.id.empty() ? CharactersPath() : JoinPath(CharactersPath(), character.id);
    CreateFolder(folder);
    WriteFile(JoinPath(folder, CharacterDataGzipFilename), packed);
    if (!avatarScreenshotData.empty()) {
        WriteFile(JoinPath(folder, AvatarScreenshotFilename), avatarScreenshotData);
    }
    if (!profilePictureData.empty()) {
        WriteFile(JoinPath(folder, ProfilePictureFilename), profilePictureData);
    }
}

std::string AvatarSaveController::GetCameraScreenshot(int resWidth, int resHeight, Camera& altCamera,
                                                      Camera* mainCamera) {
    if (mainCamera) {
        mainCamera->sceneObject->SetActive(false);
    }
    altCamera.sceneObject->SetActive(true);
    altCamera.clear = CameraClear::Color;
    // Zero alpha makes the ground transparent; the camera must clear to a colour for this to
    // count.
    altCamera.background = Color(0, 0, 0, 0);
    const Picture picture = altCamera.TakePicture(resWidth, resHeight);
    altCamera.sceneObject->SetActive(false);
    if (mainCamera) {
        // The main camera is switched on again whatever its state was before the call.
        mainCamera->sceneObject->SetActive(true);
    }
    return EncodePng(picture);
}

std::string AvatarSaveController::GetAvatarScreenshotData(X_CharacterAsset& character, Camera& avatarCamera,
                                                          Camera* mainCamera) {
    Transform& turned = *character.transform;
    // The user may have turned the character, so its rotation is kept, set to neutral for the
    // picture and put back afterwards.
    const Quaternion rotation = turned.LocalRotation();
    turned.SetLocalRotation(Quaternion::Identity);
    std::string bytes =
        GetCameraScreenshot(AvatarScreenshotWidthRes, AvatarScreenshotHeightRes, avatarCamera, mainCamera);
    turned.SetLocalRotation(rotation);
    return bytes;
}

// Looks for "boy" anywhere in the slug: "x_teen_boy" gives the boy's position, at height 1.45.
// Every other slug, an empty one included, gives the girl's, at 1.35.
Vector3 AvatarSaveController::ProfilePictureCameraTarget(std::string_view assetSlug) {
    return assetSlug.find("boy") != std::string_view::npos ? TeenBoyProfilePictureCameraTarget
                                                           : TeenGirlProfilePictureCameraTarget;
}

std::string AvatarSaveController::GetProfilePictureData(const UserAvatar& avatar, Camera& profilePictureCamera,
                                                        Camera* mainCamera) {
    // Placed anew for each picture, as the base character may have changed since the last one.
    profilePictureCamera.transform->SetLocalPosition(ProfilePictureCameraTarget(avatar.asset));
    return GetCameraScreenshot(ProfilePictureWidthRes, ProfilePictureHeightRes, profilePictureCamera, mainCamera);
}

// Takes the bytes by value because the routine outlives the call that starts it.
Task<> AvatarSaveController::UploadProfilePicture(std::string profilePictureData) {
    if (profilePictureData.empty()) {
        co_return;
    }
    // The format has to be read before the bytes are moved into the form in the next statement.
    const bool isPng = PictureFormatOf(profilePictureData) == PictureFormat::Png;
    WebForm form{WebFormField::File(ProfilePictureWebFormFieldName, std::move(profilePictureData),
                                    std::string(ProfilePictureWebFormFieldName) + (isPng ? ".png" : ".dat"),
                                    ProfilePictureWebFormFieldType)};
    // The address is the service's base, then "user", then the id: for id 42 it ends in "user/42".
    const std::string url = JoinUrl(JoinUrl(WebConstants::SERVERLESS_REST_URL(), User), Authenticator::CurrentUser.id);
    const HttpResponse response = co_await HttpRequestHandler::Post(url, RequestMethod::PATCH, std::move(form));
    UploadProfilePictureCallback(response.body, response.statusCode);
}

void AvatarSaveController::UploadProfilePictureCallback(const std::string& answer, int responseCode) {
    // Just 200 counts as success; another 2xx code is logged as a failure too.
    if (responseCode != 200) {
        Logging::LogError("[AvatarCreator] Failed to upload avatar profile picture.");
        return;
    }
    Logging::Log("[AvatarCreator] avatar profile picture successfully uploaded.", LogLevel::Debug);
    try {
        // If the answer cannot be parsed, the user keeps the earlier picture and no event is sent.
        Authenticator::CurrentUser.profilePicture = FromJsonText<UserData>(answer).profilePicture;
    } catch (const std::exception& error) {
        Logging::LogError(std::string("[AvatarCreator] the upload's answer is no user: ") + error.what());
        return;
    }
    // Published after the user is updated, so that listeners who read the current user find the
    // new picture.
    MessageBroker::Instance().Publish(ChangedCurrentUserAvatarEvent{});
}

}  // namespace tavrik
