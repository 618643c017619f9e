/*
 * Saves avatars to the characters folder and loads them back, checking the record, its two
 * pictures and the textures made from them. SaveCharacterGzip writes the files, and creating an
 * AvatarSaveController reads them into AvatarSwitch::Avatar, a static that tests set themselves
 * before loading where an earlier value would mislead. The remaining tests cover the profile
 * camera, the answer to a picture upload, and what the creator releases when it goes. These also
 * work on static state, such as the list of loaded bundles.
 */
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/render/texture.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

std::string StoredPath(const char* name) {
    return JoinPath(AvatarSaveController::CharactersPath(), name);
}

void Load() {
    // Creating the component is enough to read the folder: the callers look at
    // AvatarSwitch::Avatar straight afterwards, with no further call or frame.
    InstantiateXml("<Object><AvatarSaveController/></Object>");
}

UserAvatar DressedGirl() {
    UserAvatar girl("x_teen_girl");
    girl.profileBackgroundColor = Color(0, 1, 1);
    girl.profileBackgroundColorIndex = 0.5f;
    girl.GetCustomInfo("x_ttg_skin3", "", "", "x_ttg_jacket1", "", "x_ttg_hotpants1", "x_tt_sneakers1",
                       {"x_sniperrifle", "x_sword"});
    return girl;
}

TEST(AvatarFiles, AStoredAvatarLoadsWithItsPicturesAndTheFistInBothHands) {
    AvatarSwitch::Avatar = nullptr;
    // The two pictures differ in width, 4 and 8, so the checks below would notice if they were
    // swapped on the way.
    const std::string png = EncodePng(Picture(4, 4, {10, 20, 30, 0}));
    const std::string jpeg = EncodeJpeg(Picture(8, 8, {200, 20, 30, 255}));
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), png, jpeg);
    EXPECT_TRUE(IsGzip(ReadFile(StoredPath("character.gzip"))));

    Load();
    ASSERT_TRUE(AvatarSwitch::Avatar);
    UserAvatar expected = DressedGirl();
    // Held items are not restored as saved: x_sniperrifle and x_sword come back as x_fist in both
    // hands, while the rest of the text must match.
    expected.customInfos.Infos.back().CurrentItemSlugs = {"x_fist", "x_fist"};
    EXPECT_EQ(AvatarSwitch::Avatar->ToText(), expected.ToText());
    EXPECT_EQ(AvatarSwitch::Avatar->profileBackgroundColorIndex, 0.5f);
    ASSERT_TRUE(AvatarSwitch::Avatar->AvatarSprite);
    EXPECT_EQ(AvatarSwitch::Avatar->AvatarSprite->Width(), 4);
    ASSERT_TRUE(AvatarSwitch::Avatar->ProfilePictureTexture);  // the profile screen stores a JPEG under the same name
    EXPECT_EQ(AvatarSwitch::Avatar->ProfilePictureTexture->Width(), 8);
}

/// Each opening of the creator reads the avatar again: a picture whose file is unchanged keeps the texture in memory,
/// and one whose file changed is read anew.
TEST(AvatarFiles, ReadingAgainKeepsTheTextureOfAnUnchangedPictureOnly) {
    AvatarSwitch::Avatar = nullptr;
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), EncodePng(Picture(4, 4, {40, 50, 60, 255})),
                                            EncodePng(Picture(2, 2, {70, 80, 90, 255})));
    Load();
    ASSERT_TRUE(AvatarSwitch::Avatar);
    const std::shared_ptr<Texture> sprite = AvatarSwitch::Avatar->AvatarSprite;
    const std::shared_ptr<Texture> head = AvatarSwitch::Avatar->ProfilePictureTexture;

    // The empty string leaves the first picture's file alone. The second gets other pixels at the
    // same 2 by 2 size, so its dimensions could not reveal the change.
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), "", EncodePng(Picture(2, 2, {200, 80, 90, 255})));
    Load();
    ASSERT_TRUE(AvatarSwitch::Avatar->AvatarSprite && AvatarSwitch::Avatar->ProfilePictureTexture);
    // Pointers are compared here, not pixels: the same pointer proves that the texture was reused
    // and not decoded again.
    EXPECT_EQ(AvatarSwitch::Avatar->AvatarSprite, sprite);
    EXPECT_NE(AvatarSwitch::Avatar->ProfilePictureTexture, head);
    EXPECT_EQ(AvatarSwitch::Avatar->ProfilePictureTexture->ToPicture().At(1, 1), (Color32{200, 80, 90, 255}));
    // The earlier texture, still held by this test, keeps its red of 70 while the new one has 200.
    // A changed file makes a new texture and does not write into one that others may be showing.
    EXPECT_EQ(head->ToPicture().At(1, 1), (Color32{70, 80, 90, 255}));
}

TEST(AvatarFiles, SavingWithoutPicturesKeepsTheEarlierOnes) {
    const std::string png = EncodePng(Picture(2, 2, {1, 2, 3, 4}));
    AvatarSaveController::SaveCharacterGzip(UserAvatar("x_teen_boy"), png, png);
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), "", "");
    // The bytes are stored as they came, so a PNG lies unchanged under a .jpg name.
    EXPECT_EQ(ReadFile(StoredPath("avatar-screenshot.jpg")), png);
    EXPECT_EQ(ReadFile(StoredPath("profile-picture-screenshot.jpg")), png);
    EXPECT_NE(Gunzip(ReadFile(StoredPath("character.gzip"))).find("x_teen_girl"), std::string::npos);
}

TEST(AvatarFiles, ADamagedFileIsSkippedAndTheOthersStillLoad) {
    AvatarSwitch::Avatar = nullptr;
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), "", "");
    // The two damaged files fail at different steps: this one begins as gzip but breaks off after
    // 20 bytes, while the next unpacks well and holds unfinished JSON.
    WriteFile(StoredPath("z-cut.gzip"), ReadFile(StoredPath("character.gzip")).substr(0, 20));
    WriteFile(StoredPath("zz-text.gzip"), Gzip("{\"asset\": 12"));
    Load();
    ASSERT_TRUE(AvatarSwitch::Avatar);
    EXPECT_EQ(AvatarSwitch::Avatar->asset, "x_teen_girl");
    // This needs a folder without pictures from earlier tests, since saving with an empty string
    // would keep such a file.
    EXPECT_FALSE(AvatarSwitch::Avatar->AvatarSprite);
}

TEST(AvatarFiles, AFirstStartMakesTheFolderAndClearingEmptiesIt) {
    AvatarSwitch::Avatar = std::make_shared<UserAvatar>("x_teen_boy");
    // With nothing stored, loading makes the folder and leaves the avatar already in memory as it
    // is.
    Load();
    EXPECT_TRUE(FolderExists(AvatarSaveController::CharactersPath()));
    EXPECT_EQ(AvatarSwitch::Avatar->asset, "x_teen_boy");

    // The text "png" is no picture, which does not matter here, as these files are deleted without
    // being loaded.
    AvatarSaveController::SaveCharacterGzip(DressedGirl(), "png", "png");
    CreateFolder(StoredPath("kept"));
    AvatarSaveController::ClearAllUserCharactersData();
    EXPECT_FALSE(AvatarSwitch::Avatar);
    EXPECT_TRUE(ListFiles(AvatarSaveController::CharactersPath()).empty());
    EXPECT_TRUE(FolderExists(StoredPath("kept")));
    // Loading once more shows that the stored record is gone too, and not just the avatar in
    // memory.
    Load();
    EXPECT_FALSE(AvatarSwitch::Avatar);
}

TEST(AvatarFiles, TheProfileCameraFramesEachHead) {
    EXPECT_EQ(AvatarSaveController::ProfilePictureCameraTarget("x_teen_boy").y, 1.45f);
    EXPECT_EQ(AvatarSaveController::ProfilePictureCameraTarget("x_teen_girl").z, -0.5f);
}

TEST(AvatarFiles, OnlyAnAcceptedUploadChangesTheUsersPicture) {
    struct : Object {
        int heard = 0;
    } listener;
    MessageBroker::Instance().Subscribe<ChangedCurrentUserAvatarEvent>({&listener, [&] { ++listener.heard; }});
    Authenticator::CurrentUser.profilePicture = "old.png";
    // The body is well formed and names a picture, so the status 500 alone must keep the user's
    // picture and hold back the event.
    AvatarSaveController::UploadProfilePictureCallback(R"({"profilePicture": "x.png"})", 500);
    EXPECT_EQ(Authenticator::CurrentUser.profilePicture, "old.png");
    EXPECT_EQ(listener.heard, 0);

    AvatarSaveController::UploadProfilePictureCallback(R"({"id": "u1", "profilePicture": "new.png"})", 200);
    EXPECT_EQ(Authenticator::CurrentUser.profilePicture, "new.png");
    EXPECT_EQ(listener.heard, 1);
}

// As when the failure dialog takes the user back to the menu without the close button's save.
TEST(AvatarFiles, ACreatorLeftAnyWayTakesItsLockedHoldersAndItsBundlesAlong) {
    const Ref<SceneObject> scene = InstantiateXml(R"(<Object>
        <CharacterCreator avatarCamera="#A" profilePictureCamera="#P" mainCamera="#M" tabBar="#T"/>
        <Camera name="A" active="false"/><Camera name="P" active="false"/><Camera name="M"/><UIPanel name="T"/>
        <X_CustomItemHolder name="Head"/></Object>)");
    ASSERT_TRUE(CharacterCreator::IsOpen());
    // This list and the loaded assets are static, so they outlast the scene unless the creator
    // clears them; a holder left here would refer to a destroyed object.
    CharacterCreator::EquippedLockedItems.push_back(scene->transform->Find("Head")->GetComponent<X_CustomItemHolder>());
    TavrikAssetBundles::AddAssetToLoadedList("x_tt_cap1", LoadedAsset(Ref(scene->transform->Find("T")->sceneObject)));
    ASSERT_TRUE(TavrikAssetBundles::HasLoadedAsset("x_tt_cap1"));

    // Nothing is saved or closed first, so the cleaning up has to come from the destruction
    // itself.
    DestroyNow(scene);
    EXPECT_FALSE(CharacterCreator::IsOpen());
    EXPECT_TRUE(CharacterCreator::EquippedLockedItems.empty());
    EXPECT_FALSE(TavrikAssetBundles::HasLoadedAsset("x_tt_cap1"));
}

TEST(AvatarFiles, LettingGoKeepsTheCharactersTheOtherBundlesAndThoseAskedFor) {
    // Of these four x_tt_cap1 alone goes: x_ttb_jeans1 is asked for by name, while x_teen_boy and
    // x_fist stay without being asked for.
    CharacterCreatorBundlesLoader::loadedBundles = {"x_teen_boy", "x_tt_cap1", "x_ttb_jeans1", "x_fist"};
    CharacterCreatorBundlesLoader::UnloadAllBundlesExcept({"x_ttb_jeans1"});
    EXPECT_EQ(CharacterCreatorBundlesLoader::loadedBundles,
              (std::set<std::string, std::less<>>{"x_fist", "x_teen_boy", "x_ttb_jeans1"}));
    CharacterCreatorBundlesLoader::loadedBundles.clear();
}

}  // namespace
}  // namespace tavrik
