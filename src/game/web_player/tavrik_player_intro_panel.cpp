/*
 * Runs the web player's front page, which shows one of its screens at a time: menu, servers,
 * options or age gate. OnWake picks the first screen and OnShow fills in the game. The play button
 * and the server list both end in PlayGame, which passes the game and the host options to
 * GamePlayerManager and then unloads the web player's scene.
 */
#include "game/web_player/tavrik_player_intro_panel.h"

#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/app_config.h"
#include "core/config/scene_name.h"
#include "core/config/web_constants.h"
#include "core/preferences/preference_utils.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/templates/scene_loading.h"
#include "engine/ui/events/pointer_listeners.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/web_player/tavrik_player_servers.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/connection/net_game_fetcher.h"

namespace tavrik {

/// Opens the legal pages that the label on its object links to, as "tos" and "pp".
class TOSRichTextLink : public Component, public PointerClickListener {
    void OnPointerClick(PointerEvent& event) override {
        TextLabel& text = *GetComponent<TextLabel>();
        // LinkAt gives an index into Links(): a click on the second link gives 1, and Links()[1]
        // is its id. A click beside the links has no index and opens nothing.
        const std::optional<int> link = text.LinkAt(event.position);
        const std::string id = link ? text.Links()[*link] : std::string();
        if (id == "tos") {
            OpenLink(WebConstants::TermsOfServiceURL());
        } else if (id == "pp") {
            OpenLink(WebConstants::PrivacyPolicyURL());
        }
    }
};

TAVRIK_REGISTER(TOSRichTextLink);
TAVRIK_REGISTER(TavrikPlayerIntroPanel);

void TavrikPlayerIntroPanel::Describe(Fields<TavrikPlayerIntroPanel>& fields) {
    using Self = TavrikPlayerIntroPanel;
    fields.Base<UIPanel>();
    // Pictures, titles and the age gate are not required: the lists may be empty, and the code
    // checks the gate for null before using it.
    fields.Add("gamePicture", &Self::gamePicture);
    fields.Add("gameTitle", &Self::gameTitle);
    fields.Required("authorText", &Self::authorText);
    fields.Required("descriptionText", &Self::descriptionText);
    fields.Required("versionText", &Self::versionText);
    fields.Required("menuScreen", &Self::menuScreen);
    fields.Required("serversButton", &Self::serversButton);
    fields.Required("serverScreen", &Self::serverScreen);
    fields.Required("optionsScreen", &Self::optionsScreen);
    fields.Add("ageGateScreen", &Self::ageGateScreen);
    fields.Method("BackToMainMenu", &Self::BackToMainMenu);
    fields.Method("OnPlayClick", &Self::OnPlayClick);
    fields.Method("OnServersClick", &Self::OnServersClick);
    fields.Method("OnOptionsClick", &Self::OnOptionsClick);
}

void TavrikPlayerIntroPanel::OnWake() {
    // Without an age gate screen, or once the age has a status other than NotValidated, the menu
    // comes first. Otherwise the menu has to wait for the gate's submit handler.
    const bool asksAge =
        ageGateScreen && TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::NotValidated;
    ShowScreen(asksAge ? ageGateScreen : menuScreen);
    if (asksAge) {
        ageGateScreen->GetComponent<UIPanel>()->Show({}, {this, &TavrikPlayerIntroPanel::OnAgeGateSubmit});
    }
    versionText->SetText("Created with Tavrik " + AppConfig::Instance().version);
    NetGameFetcher::FetchGames();
}

void TavrikPlayerIntroPanel::OnShow(const UiData& data) {
    // value() throws when there is no game, so the panel may only be opened with a valid result,
    // as ShowPlayerIntroPanel does.
    SetupGame(data.As<TavrikPlayerIntroData>()->Result.GameData.value());
}

void TavrikPlayerIntroPanel::SetupGame(const GameData& game) {
    // A copy, because PlayGame needs the game long after the data passed to OnShow is gone.
    gameData = game;
    for (const Ref<Image>& picture : gamePicture) {
        RemoteTextureUtil::LoadGameCoverPicture(picture, game.coverPicture, ImageSizes::Large);
    }
    for (TextLabel* title : gameTitle) {
        title->SetPlainText(game.title);
    }
    authorText->SetPlainText(game.user ? Localize("webplayer.by_author", {{"name", game.user->username}}) : "");
    descriptionText->SetPlainText(game.description);
    // The server list has to know the game and the action before OnServersClick can show it. It is
    // set up for single-player games too, whose button is merely hidden.
    serverScreen->Setup(game.id, {this, &TavrikPlayerIntroPanel::PlayGame});
    serversButton->SetActive(game.isMultiplayer);
}

// Switches the given screen on and the others off, by comparing addresses. Screens that the panel
// lacks are skipped, and a null argument would hide them all.
void TavrikPlayerIntroPanel::ShowScreen(const SceneObject* screen) {
    for (SceneObject* each : {menuScreen.Get(), serverScreen->sceneObject, optionsScreen.Get(), ageGateScreen.Get()}) {
        if (each) {
            each->SetActive(each == screen);
        }
    }
}

void TavrikPlayerIntroPanel::OnPlayClick() {
    PlayGame({.Type = HostOptions::HostTypes::CreateServer});
}

void TavrikPlayerIntroPanel::OnServersClick() {
    // The screen is made active before it starts listening and asks for rooms.
    ShowScreen(serverScreen->sceneObject);
    serverScreen->Show();
}

// The scene is unloaded last, after gameData has been passed on, because the panel that owns it
// belongs to the web player.
void TavrikPlayerIntroPanel::PlayGame(const HostOptions& hostOptions) {
    BackToMainMenu();
    GamePlayerManager::PlayGame(gameData, hostOptions);
    UnloadSceneAsync(SceneName::WebPlayer);
}

}  // namespace tavrik
