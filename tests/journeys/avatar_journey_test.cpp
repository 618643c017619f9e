/*
 * Follows an avatar through the running app: a locked weapon bought at its pickup, a stored avatar
 * taken into a published game, clothes previewed, and an avatar made, closed and reopened in the
 * creator. The creator's fixture goes through the profile page and waits for the character to
 * load, and the last fixture adds a server that a test can take down and bring back. Much of what
 * is checked is global state, such as CurrentUser, AvatarSwitch::Avatar and
 * CharacterCreator::Characters. It changes some frames after the tap that causes it, so the tests
 * poll with Until before they assert.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "catalogue/elements/custom_item_list.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/character_creator_cam.h"
#include "multiplayer/avatars/creator/characters.h"
#include "server/administration.h"
#include "server/local_server.h"
#include "tests/journeys/game_journey.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/own_server_journey.h"
#include "tests/support/test_world.h"
#include "ui/avatar/avatar_clothes_previewer.h"
#include "ui/avatar/creator/cosmetics_panel.h"
#include "ui/avatar/creator/item_button.h"
#include "ui/avatar/creator/weapons_panel.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// A game with the scoped rifle's pickup, which a new user meets locked.
class AvatarBuyJourney : public GameJourney {
protected:
    // The coins are granted on the server, past the app, so GetUserMe is awaited to bring the new
    // balance into CurrentUser before anything is bought. Play comes first because the grant needs
    // the id of the current user. The player ends 2.5 short of the pickup, at z 17.5 against 20.
    void PlayNearTheRifle(int coins) {
        SaveGameSceneAsset& record = PutPlayer();
        record.slug = "x_teen_girl";
        record.activeControlsIndex = 1;
        Put("x_sniperrifle_pickup", {0, 0, 20});
        Play(Edition::Phone);
        server::Administration(JoinPath(DataFolder(), "server"))
            .GrantCoins(Authenticator::CurrentUser.id, coins, false);
        Await(Authenticator::GetUserMe());
        MovePlayerTo({0.5f, 0, 17.5f});
        app.Wait(1.5);
    }

    // A player without a current weapon counts as not holding the rifle.
    bool HoldsRifle() {
        const Ref<X_Weapon>& weapon = Player().Attack->CurrentWeapon;
        return weapon && weapon->slug == "x_sniperrifle";
    }
};

TEST_F(AvatarBuyJourney, TheLockedRifleIsBoughtAtItsPickupAndThenHeld) {
    // Exactly the price, so the purchase must leave a balance of 0.
    PlayNearTheRifle(700);
    ASSERT_TRUE(app.IsVisible("Weapons/Buy"));
    app.TapAt(app.PointOn("Weapons/Disc"));
    app.Until("Buy | 700 Coins", 3);
    EXPECT_TRUE(app.IsVisible("700 Coins"));
    EXPECT_FALSE(HoldsRifle()) << "a locked weapon is not taken by a tap";
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed()) << "the menu holds the controls";

    app.Tap("Buy | 700 Coins");
    // The purchase itself puts the rifle in the player's hands: the pickup is not tapped again.
    app.Until([&] { return HoldsRifle(); }, 5);
    EXPECT_EQ(Authenticator::CurrentUser.currencyGold, 0);
    EXPECT_TRUE(CustomItemList::GameItemsLookupTable.at("x_sniperrifle").unlocked);
    app.UntilGone("Buy | 700 Coins", 2);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

TEST_F(AvatarBuyJourney, TooFewCoinsLeaveTheRifleLockedAndClosingGivesTheControlsBack) {
    // One coin short of 700: the menu still opens, but its button cannot be pressed, and the
    // balance must be the same 699 after closing.
    PlayNearTheRifle(699);
    app.TapAt(app.PointOn("Weapons/Buy"));
    app.Until("Buy | 700 Coins", 3);
    EXPECT_FALSE(SceneObject::Find("BuyButton")->GetComponent<Button>()->IsInteractable());
    app.Tap("Close");
    app.UntilGone("Buy | 700 Coins", 2);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    EXPECT_FALSE(HoldsRifle());
    EXPECT_EQ(Authenticator::CurrentUser.currencyGold, 699);
}

class AvatarJourney : public GameJourney {};

TEST_F(AvatarJourney, TheStoredAvatarIsReadAtStartAndPlaysInAPublishedGame) {
    UserAvatar girl("x_teen_girl");
    for (CustomItemInfo& slot : girl.customInfos.Infos) {
        if (slot.Name == "Head") {
            slot.CurrentItemSlugs = {"x_tt_hairhigh1"};
        } else if (slot.Name == "Weapons") {
            slot.CurrentItemSlugs = {"x_sword", "x_shield"};
        }
    }
    AvatarSaveController::SaveCharacterGzip(girl, "", "");
    // Cleared after the save, so that the avatar found once the game has loaded cannot be one left
    // in memory.
    AvatarSwitch::Avatar = nullptr;
    PutPlayer({3, 0, 3});
    LoadPublished();
    ASSERT_TRUE(AvatarSwitch::Avatar) << "the start read the stored avatar";
    EXPECT_EQ(AvatarSwitch::Avatar->asset, "x_teen_girl");
    // The sword and shield saved above must come back as fists in both hands, while the saved hair
    // is kept and checked on the player further down.
    for (const CustomItemInfo& slot : AvatarSwitch::Avatar->customInfos.Infos) {
        if (slot.Name == "Weapons") {
            EXPECT_EQ(slot.CurrentItemSlugs, (std::vector<std::string>{"x_fist", "x_fist"}));
        }
    }
    app.Until("My avatar");
    // The switch is tapped only after MyCharacterId has left 0.
    app.Until([] { return AvatarSwitch::MyCharacterId != 0; });
    app.Tap("AvatarSwitch");
    app.Wait(1);
    app.Tap("Start");
    AwaitRun();
    EXPECT_TRUE(Player().CharacterAsset->Avatar);
    EXPECT_EQ(Player().slug, "x_teen_girl");
    // Stays empty when no Head holder carries an item, so the comparison below fails in that case
    // too.
    std::string hair;
    for (const Ref<X_CustomItemHolder>& holder : Player().sceneObject->GetComponentsInChildren<X_CustomItemHolder>()) {
        if (holder->Name == "Head" && holder->Items.HasItem()) {
            hair = holder->Items.CurrentItemSlugs[0];
        }
    }
    EXPECT_EQ(hair, "x_tt_hairhigh1") << "she plays in the pieces she was dressed in";
}

TEST_F(AvatarJourney, ThePreviewerShowsASpinnerAndThenTheAvatarInTheGivenClothes) {
    PutPlayer();
    Play();
    // The two attributes refer to the objects Spinner and Picture by name. The test looks the same
    // objects up to see which of them is active.
    const Ref<SceneObject> screen = InstantiateXml(R"(<Object>
        <AvatarClothesPreviewer loadingIndicator="#Spinner" avatarRenderImage="#Picture"/>
        <Object name="Spinner"/><Object name="Picture"/></Object>)");
    const Ref<AvatarClothesPreviewer> previewer = screen->GetComponent<AvatarClothesPreviewer>();
    const Ref<SceneObject> spinner = screen->transform->Find("Spinner")->sceneObject;
    const Ref<SceneObject> picture = screen->transform->Find("Picture")->sceneObject;
    UserAvatar avatar;
    avatar.asset = "x_teen_boy";
    // The order of the Weapons slugs decides the hand: the first, x_axe, is the one expected in
    // weaponRight below.
    avatar.customInfos.Infos = {{.Name = "Head", .CurrentItemSlugs = {""}},
                                {.Name = "Weapons", .CurrentItemSlugs = {"x_axe", "x_shield"}}};
    previewer->StartLoadingProcess();
    previewer->LoadUserAvatarWithPreviewItems(avatar);
    // Checked with no frame in between: the spinner must be on as soon as the load call returns,
    // and the two change places only when the model is ready.
    EXPECT_TRUE(spinner->IsActiveSelf());
    EXPECT_FALSE(picture->IsActiveSelf());
    app.Until([&] { return picture->IsActiveSelf(); }, 5);
    EXPECT_FALSE(spinner->IsActiveSelf());

    const auto stage = Ui3DModelRenderViewManager::Instance();
    const Ref<X_CharacterAsset> model = stage->GetComponentInChildren<X_CharacterAsset>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->slug, "x_teen_boy");
    EXPECT_EQ(model->Custom->WeaponsHolder->weaponRight->slug, "x_axe");
    // The stage is still there after the previewer is disabled, so an empty stage means that the
    // previewer took its model away.
    previewer->SetEnabled(false);
    app.Wait(0.1);
    EXPECT_FALSE(stage->GetComponentInChildren<X_CharacterAsset>()) << "closing hides the model";
}

class AvatarCreatorJourney : public Journey {
protected:
    // Opens the creator as a user who has no avatar yet, which is why the card must show its
    // placeholder and the button is found by "Create your avatar". Once an avatar is kept the text
    // becomes "Update your avatar", so tests that reopen call OpenFromProfile themselves.
    void OpenCreator() {
        Start();
        app.Until([] { return MainMenuUI::IsActive; });
        app.UntilGone("StartupCover");
        app.Tap("Profile");
        app.Until("Scroller");
        EXPECT_TRUE(PreviewShows("Placeholder")) << "a new user's avatar card holds its place";
        EXPECT_FALSE(PreviewShows("Picture"));
        OpenFromProfile("Create your avatar");
    }

    // Whether a part of the profile's avatar card, beside its button, is shown.
    static bool PreviewShows(const char* part) {
        const Ref<SceneObject> button = SceneObject::Find("Dress");
        // Starts from the button's parent, as Preview lies beside the button. A missing button or
        // part gives false, so a false result does not show that the part exists.
        const Ref<Transform> shown =
            button ? button->transform->Parent()->Find(std::string("Preview/") + part) : nullptr;
        return shown && shown->sceneObject->IsActiveInHierarchy();
    }

    // Takes the text or the object name of the button. It returns only once CharacterObject
    // exists, which lets the tests read through CharacterCreator::Characters straight away.
    void OpenFromProfile(const std::string& button) {
        app.Until([] { return !LoadingScreen::IsVisible(); });
        app.Until("Scroller");
        // Taken for the size of the screen alone.
        const Picture screen = app.TakePicture();
        // The avatar's picture may come in while the page scrolls, and push the button further down.
        for (int drag = 0; drag < 3 && !app.IsVisible(button); ++drag) {
            // An upward drag over 60% of the height: on a screen 1000 high it goes from 800 to
            // 200.
            app.Drag({screen.width * 0.5f, screen.height * 0.8f}, {screen.width * 0.5f, screen.height * 0.2f}, 0.4);
            app.Wait(0.5);
        }
        app.Tap(button);
        app.Until("CloseButton", 30);
        // Characters is tested first because it may still be null while the creator loads.
        app.Until([] { return CharacterCreator::Characters && CharacterCreator::Characters->CharacterObject; }, 30);
        app.Wait(0.5);
    }

    // The character's angle about the vertical axis, in degrees. Call it only after
    // OpenFromProfile, as nothing here checks for a missing character.
    static float Turn() { return CharacterCreator::Characters->CharacterObject->transform->EulerAngles().y; }
};

TEST_F(AvatarCreatorJourney, TheBoyIsTurnedByADragOnHimAndClosingKeepsHimWithHisPictures) {
    OpenCreator();
    EXPECT_EQ(CharacterCreator::Characters->CharacterAsset->slug, "x_teen_boy");
    app.Until("CharacterPanel/CharacterName");
    EXPECT_TRUE(app.IsVisible("Player")) << "the avatar's name stands above the rows";
    EXPECT_EQ(GuiPhase::State, GuiState::AvatarCreator);
    const Picture screen = app.TakePicture();
    const Vector2 centre{screen.width * 0.5f, screen.height * 0.48f};  // his chest
    // As long as the drag after it, 40 pixels to the left at the same height, so the two differ
    // only in where they begin.
    app.Drag({40, centre.y}, {0, centre.y}, 0.3);
    app.Wait(0.3);
    EXPECT_NEAR(Turn(), 0, 0.5f) << "a drag beside him does not turn him";
    app.Drag(centre, centre - Vector2{40, 0}, 0.3);
    app.Wait(0.5);
    // Angles above 180 are folded to negative ones: 350 becomes -10, whose absolute value is the
    // 10 degrees expected. Without this a turn one way would be compared as 350.
    const float turned = Turn() > 180 ? Turn() - 360 : Turn();
    EXPECT_NEAR(std::abs(turned), 10, 2) << "40 pixels turn him about 10 degrees";

    app.Tap("CloseButton");
    app.Until([] { return MainMenuUI::IsActive && !CharacterCreator::IsOpen(); }, 10);
    EXPECT_EQ(GuiPhase::State, GuiState::MainMenu) << "the menu is no longer the creator";
    // The profile is polled until its button has the new text, and a button or label not yet there
    // counts as not ready. The files and the card's picture are checked after that.
    app.Until([] {
        const Ref<SceneObject> button = SceneObject::Find("Dress");
        const Ref<Transform> label = button ? button->transform->Find("Text") : nullptr;
        return label && label->GetComponent<TextLabel>()->Text() == "Update your avatar";
    });
    for (const char* name : {"character.gzip", "avatar-screenshot.jpg", "profile-picture-screenshot.jpg"}) {
        EXPECT_TRUE(FileExists(JoinPath(AvatarSaveController::CharactersPath(), name))) << name;
    }
    ASSERT_TRUE(AvatarSwitch::Avatar && AvatarSwitch::Avatar->AvatarSprite);
    EXPECT_EQ(AvatarSwitch::Avatar->AvatarSprite->Width(), 1024);
    EXPECT_TRUE(PreviewShows("Picture")) << "the card shows the avatar made";
    EXPECT_FALSE(PreviewShows("Placeholder"));
    const Picture whole = ReadPicture(JoinPath(AvatarSaveController::CharactersPath(), "avatar-screenshot.jpg"));
    EXPECT_EQ(whole.At(2, 2).a, 0) << "the picture holds the character alone";
}

TEST_F(AvatarCreatorJourney, TheGirlWithTheThirdSkinAndACyanBackdropIsKeptAcrossAReopening) {
    OpenCreator();
    app.Until("Weapons");
    app.Tap("Girl");
    app.Until([] { return CharacterCreator::Characters->CharacterAsset->slug == "x_teen_girl"; });
    const std::string gzip = JoinPath(AvatarSaveController::CharactersPath(), "character.gzip");
    // The switch to the girl must reach the disk while the creator is still open, not just at
    // closing. The file's existence is tested first so that a missing file is never read.
    app.Until([&] { return FileExists(gzip) && Gunzip(ReadFile(gzip)).find("x_teen_girl") != std::string::npos; }, 5);

    app.Tap("Skin3");
    // Looks the holder up on each call, since the same check serves again after the creator has
    // been closed and reopened. No holder counts as not worn.
    const auto skinWorn = [] {
        const Ref<X_CustomItemHolder_Skin> holder = CharacterCreator::Characters->skinItemHolder;
        return holder && holder->Items.CurrentItemSlugs.at(0) == "x_ttg_skin3";
    };
    app.Until(skinWorn, 5);
    // Skins are counted from 0, so the third has index 2.
    EXPECT_EQ(CharacterCreator::Characters->CharacterAsset->Custom->GetActiveSkinIndex(), 2);

    app.Tap("BackgroundHue");  // the middle of the hue slider
    app.Until([] { return std::abs(AvatarSwitch::Avatar->profileBackgroundColorIndex - 0.5f) < 0.02f; });
    const auto podium = [] {
        return SceneObject::Find("Podium")->GetComponent<Renderer>()->GetMaterial()->MainColor();
    };
    // Hue 0.5 is 180 degrees on the colour wheel, at full strength (0, 1, 1): red must be near 0,
    // green and blue near 1.
    EXPECT_LT(podium().r, 0.1f) << "hue 0.5 is cyan";
    EXPECT_GT(podium().g, 0.9f);
    EXPECT_GT(podium().b, 0.9f);

    app.Tap("Weapons");
    // While the camera moves it is somewhere between two views, so its position is compared only
    // once it rests.
    app.Until([] { return !CharacterCreatorCam::instance->IsMoving(); }, 2);
    EXPECT_NEAR(CharacterCreatorCam::instance->transform->Position().x,
                CharacterCreatorCam::instance->positions.at("Weapons")->Position().x, 0.01f)
        << "the camera goes to the tab's view";

    app.Tap("CloseButton");
    app.Until([] { return MainMenuUI::IsActive && !CharacterCreator::IsOpen(); }, 10);
    // The girl, her skin and the backdrop must all come back from what was kept at closing. The
    // last two are polled, as they may be put on after the character has appeared.
    OpenFromProfile("Update your avatar");
    EXPECT_EQ(CharacterCreator::Characters->CharacterAsset->slug, "x_teen_girl");
    app.Until(skinWorn, 5);
    app.Until([&] { return podium().g > 0.9f && podium().r < 0.1f; }, 2);
}

TEST_F(AvatarCreatorJourney, TheLockedRifleIsBoughtInTheWeaponsTabAndHeldInTheRightHand) {
    OpenCreator();
    app.Tap("Weapons");
    app.Tap("Right hand");
    // Reaches the list through the panel on each call, so the polls below see its present state.
    const auto list = [] {
        return dynamic_cast<WeaponsPanel*>(CharacterCreator::Weapons.Get())->WeaponSelection.Get();
    };
    app.Until([&] { return list()->IsActive(); }, 3);
    ASSERT_FALSE(list()->weaponButtons.empty());
    EXPECT_EQ(list()->weaponButtons.back()->Item->slug, "x_fist") << "added last, the fist shows first";

    app.Tap("Guns");
    app.Until([&] { return list()->currentFilter.Name == "RiflesPistols"; });
    for (const GameItem& entry : list()->availableWeaponsFiltered) {
        EXPECT_TRUE(entry.categorySecondary == "RIFLE" || entry.categorySecondary == "PISTOL") << entry.slug;
    }
    // The loop above would pass on an empty list; this makes sure that it had entries to check.
    EXPECT_GE(list()->availableWeaponsFiltered.size(), 3u);

    // As at the pickup, the grant is made on the server and then fetched. The price takes all of
    // it: 700 - 700 leaves the 0 checked below.
    server::Administration(JoinPath(DataFolder(), "server")).GrantCoins(Authenticator::CurrentUser.id, 700, false);
    Await(Authenticator::GetUserMe());
    app.Tap("Scoped Rifle");
    app.Until("Buy | 700 Coins", 3);
    EXPECT_TRUE(app.IsVisible("700 Coins"));
    app.Tap("Buy | 700 Coins");
    // Gives the slug in the slot of that hand, or an empty string while there is no holder, which
    // equals no weapon's slug and so keeps a poll waiting.
    const auto weaponIn = [](int hand) {
        const Ref<X_CustomItemHolder_Weapons> holder =
            dynamic_cast<WeaponsPanel*>(CharacterCreator::Weapons.Get())->WeaponsHolder;
        return holder ? holder->Items.CurrentItemSlugs.at(hand) : std::string();
    };
    app.Until([&] { return weaponIn(X_CustomItemHolder_Weapons::Right) == "x_sniperrifle"; }, 5);
    EXPECT_EQ(Authenticator::CurrentUser.currencyGold, 0);
    app.UntilGone("Buy | 700 Coins", 2);

    app.Tap("Left hand");
    // Waits for a selected button as well as for the list, because the comparison below needs the
    // selection to have been made.
    app.Until([&] { return list()->IsActive() && list()->SelectedButton.has_value(); }, 3);
    const std::string leftSlug = weaponIn(X_CustomItemHolder_Weapons::Left);
    bool leftChosen = false;
    for (const Ref<ItemButton>& button : list()->weaponButtons) {
        // Buttons without an item are passed over, so a selected button with no weapon cannot
        // count as the left hand's choice.
        leftChosen |= button->IsSelected && button->Item && button->Item->slug == leftSlug;
    }
    EXPECT_TRUE(leftChosen) << "the left hand's list chooses its own weapon, " << leftSlug;
}

TEST_F(AvatarCreatorJourney, TheGirlPutsOnAnotherTopThatBendsWithHerAndHeadOffersNoneButNoLockedPiece) {
    OpenCreator();
    // Done before the Top list is opened, so that the jersey can be chosen there.
    CustomItemList::MarkUnlocked("x_tt_jersey1");  // as a won challenge does
    app.Tap("Girl");
    app.Until([] { return CharacterCreator::Characters->CharacterAsset->slug == "x_teen_girl"; });
    app.Tap("Clothes");
    const auto list = [] {
        return dynamic_cast<CosmeticsPanel*>(CharacterCreator::Cosmetics.Get())->ItemSelection.Get();
    };

    app.Tap("HeadSlot");
    app.Until([&] { return list()->IsActive(); }, 3);
    ASSERT_FALSE(list()->itemButtons.empty());
    EXPECT_FALSE(list()->itemButtons.back()->Item) << "None comes first";
    for (const Ref<ItemButton>& button : list()->itemButtons) {
        // The None button has no Item. The condition is then already true, and the message that
        // reads the slug is evaluated only when the check fails, so the null Item is not read.
        EXPECT_TRUE(!button->Item || button->Item->unlocked) << button->Item->slug;
    }
    // A second tap on the same slot closes the list, after which the camera must be back at the
    // view of the whole tab.
    app.Tap("HeadSlot");
    app.Until([&] { return list()->IsInactive(); }, 3);
    app.Until([] { return !CharacterCreatorCam::instance->IsMoving(); }, 2);
    EXPECT_NEAR(CharacterCreatorCam::instance->transform->Position().z,
                CharacterCreatorCam::instance->positions.at("Cosmetics")->Position().z, 0.01f);

    app.Tap("TopSlot");
    app.Until([&] { return list()->IsActive(); }, 3);
    app.Tap("Jersey");
    const auto top = [] { return CosmeticsPanel::GetItemHolder("Top"); };
    app.Until([&] { return top()->Items.CurrentItemSlugs.at(0) == "x_tt_jersey1"; }, 5);
    const Ref<SkinnedMeshRenderer> mesh =
        top()->Items.CurrentItems.at(0)->sceneObject->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(mesh);
    const Ref<SceneObject> girl = CharacterCreator::Characters->CharacterObject;
    bool bendsWithHer = false;
    for (const Ref<Transform>& bone : mesh->bones) {
        // A Spine below the Top holder would belong to the jersey itself and not move with her.
        // The bone must therefore lie under the girl but outside the holder.
        bendsWithHer |= bone && bone->sceneObject->name == "Spine" && !bone->IsChildOf(top()->transform) &&
                        bone->IsChildOf(girl->transform);
    }
    EXPECT_TRUE(bendsWithHer) << "the jersey follows her own spine";
    EXPECT_EQ(mesh->sceneObject->Layer(), girl->Layer()) << "the cameras of her pictures see it too";
}

TEST_F(AvatarCreatorJourney, AnAvatarWithoutANameSeesOnlyTheCharacterTab) {
    UserAvatar nameless("x_teen_girl");
    // Saved before the app starts, so that the start reads an avatar that has an asset but no
    // name.
    nameless.name = "";
    AvatarSaveController::SaveCharacterGzip(nameless, "", "");
    Start();
    app.Until([] { return MainMenuUI::IsActive; });
    app.UntilGone("StartupCover");
    app.Tap("Profile");
    // Dress is the object name of the button, which finds it whatever text it shows.
    OpenFromProfile("Dress");
    app.Until("CharacterPanel/CharacterName");
    EXPECT_EQ(CharacterCreator::Characters->CharacterAsset->slug, "x_teen_girl");
    // Polled because the tab may go a little after the panel shows; the other tabs are then
    // checked at once.
    app.Until([this] { return !app.IsVisible("CosmeticsTab"); });
    EXPECT_TRUE(app.IsVisible("CharacterTab"));
    EXPECT_FALSE(app.IsVisible("WeaponsTab"));
    EXPECT_FALSE(app.IsVisible("Player"));
}

TEST_F(AvatarCreatorJourney, ADamagedStoredAvatarLetsTheAppStartAndTheCreatorOpensWithTheBoy) {
    CreateFolder(AvatarSaveController::CharactersPath());
    // The first two bytes are those of every gzip file, so the damage shows only when the rest is
    // unpacked. The space after the second escape ends it: a hex digit there would be read as part
    // of it.
    WriteFile(JoinPath(AvatarSaveController::CharactersPath(), "character.gzip"), "\x1f\x8b damaged");
    // OpenCreator also expects the placeholder and the text "Create your avatar", so a damaged
    // file must count as no avatar at all.
    OpenCreator();
    EXPECT_EQ(CharacterCreator::Characters->CharacterAsset->slug, "x_teen_boy");
}

/// The creator against a server of its own, which the test may stop and start again on the same port.
class AvatarServerJourney : public AvatarCreatorJourney {
protected:
    void StartOnOwnServer() {
        Start({.serverUrl = server->Url()});
        app.Until([] { return MainMenuUI::IsActive; });
        app.UntilGone("StartupCover");
        app.Tap("Profile");
        OpenFromProfile("Dress");
    }
    void StartServerAgain() {
        // The same folder keeps the accounts, and the same port keeps the address that the running
        // app was given at its start, so the app can go on without a restart.
        server = std::make_unique<server::LocalServer>(server::ServerSettings{.dataFolder = folder, .port = port});
    }
    // Waits up to 30 s, where other tests give a closing 10, because it is also called while the
    // server is down.
    void CloseCreator() {
        app.Tap("CloseButton");
        app.Until([] { return MainMenuUI::IsActive && !CharacterCreator::IsOpen(); }, 30);
    }

    // The order of these three members matters, as they are initialised in it: the server needs
    // the folder, and the port is read from the server. The port is kept apart because reset()
    // drops the server that could tell it.
    std::string folder = JoinPath(DataFolder(), "server");
    std::unique_ptr<server::LocalServer> server = ServerToRestart(folder);
    int port = server->Port();
};

TEST_F(AvatarServerJourney, APieceThatCannotBeFetchedLeadsToTheMenuAndTheNextOpeningWorks) {
    StartOnOwnServer();
    CustomItemList::MarkUnlocked("x_tt_jersey1");
    app.Tap("Clothes");
    app.Tap("TopSlot");
    app.Until(
        [] { return dynamic_cast<CosmeticsPanel*>(CharacterCreator::Cosmetics.Get())->ItemSelection->IsActive(); }, 3);
    // Taken down only now that the list is open, so that the failure falls on fetching the jersey
    // and not on opening the creator.
    server.reset();
    app.Tap("Jersey");
    app.Until("Oops!", 30);
    EXPECT_TRUE(app.IsVisible("Check your connection and restart Tavrik"));
    app.Tap("OK");
    app.Until([] { return MainMenuUI::IsActive && !CharacterCreator::IsOpen(); }, 30);
    // The piece that failed must not stay behind as an equipped one.
    EXPECT_TRUE(CharacterCreator::EquippedLockedItems.empty());

    StartServerAgain();
    OpenFromProfile("Dress");
    EXPECT_TRUE(CharacterCreator::Characters->CharacterAsset);
}

TEST_F(AvatarServerJourney, ClosingWithTheServerDownKeepsTheFilesAndTheNextCloseSendsThePicture) {
    StartOnOwnServer();
    server.reset();
    CloseCreator();
    for (const char* name : {"character.gzip", "avatar-screenshot.jpg", "profile-picture-screenshot.jpg"}) {
        EXPECT_TRUE(FileExists(JoinPath(AvatarSaveController::CharactersPath(), name))) << name;
    }
    EXPECT_TRUE(Authenticator::CurrentUser.profilePicture.empty()) << "nothing reached the server";

    StartServerAgain();
    // Nothing is changed in the creator this time, so the picture must be sent by a closing alone.
    OpenFromProfile("Dress");
    CloseCreator();
    app.Until([] { return !Authenticator::CurrentUser.profilePicture.empty(); }, 30);
}

}  // namespace
}  // namespace tavrik
