#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "backend/accounts/authenticator.h"
#include "backend/records/user_avatar.h"
#include "catalogue/elements/custom_item_list.h"
#include "core/messages/conditions.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "server/administration.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/test_world.h"
#include "ui/avatar/avatar_clothes_previewer.h"

namespace tavrik {
namespace {

/// A game with the scoped rifle's pickup, which a new user meets locked.
class AvatarBuyJourney : public GameJourney {
protected:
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

    bool HoldsRifle() {
        const Ref<X_Weapon>& weapon = Player().Attack->CurrentWeapon;
        return weapon && weapon->slug == "x_sniperrifle";
    }
};

TEST_F(AvatarBuyJourney, TheLockedRifleIsBoughtAtItsPickupAndThenHeld) {
    PlayNearTheRifle(700);
    ASSERT_TRUE(app.IsVisible("Weapons/Buy"));
    app.TapAt(app.PointOn("Weapons/Disc"));
    app.Until("Buy | 700 Coins", 3);
    EXPECT_TRUE(app.IsVisible("700 Coins"));
    EXPECT_FALSE(HoldsRifle()) << "a locked weapon is not taken by a tap";
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed()) << "the menu holds the controls";

    app.Tap("Buy | 700 Coins");
    app.Until([&] { return HoldsRifle(); }, 5);
    EXPECT_EQ(Authenticator::CurrentUser.currencyGold, 0);
    EXPECT_TRUE(CustomItemList::GameItemsLookupTable.at("x_sniperrifle").unlocked);
    app.UntilGone("Buy | 700 Coins", 2);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

TEST_F(AvatarBuyJourney, TooFewCoinsLeaveTheRifleLockedAndClosingGivesTheControlsBack) {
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
    // TODO(avatar): dress her in her own pieces once the bodies have their clothing holders.
    UserAvatar girl;
    girl.asset = "x_teen_girl";
    girl.customInfos.Infos = {{.Name = "Weapons", .CurrentItemSlugs = {"x_sword", "x_shield"}}};
    AvatarSaveController::SaveCharacterGzip(girl, "", "");
    AvatarSwitch::Avatar = nullptr;
    PutPlayer({3, 0, 3});
    LoadPublished();
    ASSERT_TRUE(AvatarSwitch::Avatar) << "the start read the stored avatar";
    EXPECT_EQ(AvatarSwitch::Avatar->asset, "x_teen_girl");
    EXPECT_EQ(AvatarSwitch::Avatar->customInfos.Infos[0].CurrentItemSlugs,
              (std::vector<std::string>{"x_fist", "x_fist"}));
    app.Until("My avatar");
    app.Until([] { return AvatarSwitch::MyCharacterId != 0; });
    app.Tap("AvatarSwitch");
    app.Wait(1);
    app.Tap("Start");
    AwaitRun();
    EXPECT_TRUE(Player().CharacterAsset->Avatar);
    EXPECT_EQ(Player().slug, "x_teen_girl");
}

TEST_F(AvatarJourney, ThePreviewerShowsASpinnerAndThenTheAvatarInTheGivenClothes) {
    PutPlayer();
    Play();
    const Ref<SceneObject> screen = InstantiateXml(R"(<Object>
        <AvatarClothesPreviewer loadingIndicator="#Spinner" avatarRenderImage="#Picture"/>
        <Object name="Spinner"/><Object name="Picture"/></Object>)");
    const Ref<AvatarClothesPreviewer> previewer = screen->GetComponent<AvatarClothesPreviewer>();
    const Ref<SceneObject> spinner = screen->transform->Find("Spinner")->sceneObject;
    const Ref<SceneObject> picture = screen->transform->Find("Picture")->sceneObject;
    UserAvatar avatar;
    avatar.asset = "x_teen_boy";
    avatar.customInfos.Infos = {{.Name = "Head", .CurrentItemSlugs = {""}},
                                {.Name = "Weapons", .CurrentItemSlugs = {"x_axe", "x_shield"}}};
    previewer->StartLoadingProcess();
    previewer->LoadUserAvatarWithPreviewItems(avatar);
    EXPECT_TRUE(spinner->IsActiveSelf());
    EXPECT_FALSE(picture->IsActiveSelf());
    app.Until([&] { return picture->IsActiveSelf(); }, 5);
    EXPECT_FALSE(spinner->IsActiveSelf());

    const auto stage = Ui3DModelRenderViewManager::Instance();
    const Ref<X_CharacterAsset> model = stage->GetComponentInChildren<X_CharacterAsset>();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->slug, "x_teen_boy");
    EXPECT_EQ(model->Custom->WeaponsHolder->weaponRight->slug, "x_axe");
    previewer->SetEnabled(false);
    app.Wait(0.1);
    EXPECT_FALSE(stage->GetComponentInChildren<X_CharacterAsset>()) << "closing hides the model";
}

}  // namespace
}  // namespace tavrik
