/*
 * Shows one game as a card and acts on its buttons. CardType decides nearly everything: which
 * counters, marks and buttons appear, where the cover comes from, and what a click does. It
 * therefore has to be set before SetData, which copies the game, fills the parts and starts
 * loading the cover. A click opens the editor for a draft or a template, and the game page for the
 * other kinds. The buttons for deleting and editing lead to the popups and panels of the drafts
 * screen.
 */
#include "ui/menu/cards/game_row_cell_view.h"

#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "backend/pictures/remote_texture_loader.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/string_utils.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/format.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "savegames/cloud/draft_lock_validator.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/build_screen/game_edit_panel.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

// A card's layout may leave out any counter, mark or button.

void ShowCardPart(const Ref<SceneObject>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

/// The label's parent is the counter, with its icon.
void ShowCardCount(const Ref<TextLabel>& label, int count, bool shown) {
    if (label) {
        // The text is set even when the counter is hidden, so the label never keeps the number of
        // an earlier game.
        label->SetText(StringUtils::NumberFormat(count));
        label->transform->Parent()->sceneObject->SetActive(shown);
    }
}

std::string CardCoverUrl(GameCardType kind, const std::string& name) {
    // The user's own games and the templates get the medium picture in Studio; every other case
    // gets the small one.
    const bool isOwn = kind == GameCardType::Publish || kind == GameCardType::Templates;
    return WebConstants::GetResizedImageURL(
        isOwn && TavrikProduct::IsStudio() ? ImageSizes::Medium : ImageSizes::Small,
        kind == GameCardType::Templates ? "uploads/games-templates/" : WebConstants::GameCoverDirectory, name);
}

void BuildFromTemplate(const GameData& game) {
    Logging::LogCrashReport(Format("BuildScreen>LoadTemplate,TemplateId={0}, Template name={1}", game.id, game.title));
    GameTemplateData gameTemplate;
    gameTemplate.id = game.id;
    gameTemplate.title = game.title;
    gameTemplate.savegame = game.savegame;
    gameTemplate.heightmap = game.heightmap;
    // Set before the scene starts loading, as the menu is left from there on.
    MainMenuUI::OriginScreen = MainMenuUI::Screens::BuildScreen;
    AsyncSceneLoader::BuildTemplate(gameTemplate);
}

}  // namespace

TAVRIK_REGISTER(GameRowCellView);

void GameRowCellView::Describe(Fields<GameRowCellView>& fields) {
    fields.Base<CellView>();
    fields.Add("CardType", &GameRowCellView::CardType);
    // The container, the cover and the title are used without a check and so are required. The
    // optional single parts go through ShowCardPart or ShowCardCount, which pass over a missing
    // one.
    fields.Required("container", &GameRowCellView::container);
    fields.Required("coverPicture", &GameRowCellView::coverPicture);
    fields.Add("coverPlaceholder", &GameRowCellView::coverPlaceholder);
    fields.Required("title", &GameRowCellView::title);
    fields.Add("numberOfLikes", &GameRowCellView::numberOfLikes);
    fields.Add("numberOfSuperLikes", &GameRowCellView::numberOfSuperLikes);
    fields.Add("numberOfPlayers", &GameRowCellView::numberOfPlayers);
    fields.Add("numberOfPlaysText", &GameRowCellView::numberOfPlaysText);
    fields.Add("numberOfSuperLikesThisWeekText", &GameRowCellView::numberOfSuperLikesThisWeekText);
    fields.Add("extraObjects", &GameRowCellView::extraObjects);
    fields.Add("deleteButton", &GameRowCellView::deleteButton);
    fields.Add("editButton", &GameRowCellView::editButton);
    fields.Add("draftInfo", &GameRowCellView::draftInfo);
    fields.Method("OnClick", &GameRowCellView::OnClick);
    fields.Method("ShowDeletePopUp", &GameRowCellView::ShowDeletePopUp);
    fields.Method("ShowEditGamePanel", &GameRowCellView::ShowEditGamePanel);
    fields.Method("OnShareButtonClicked", &GameRowCellView::OnShareButtonClicked);
}

void GameRowCellView::SetData(int newDataIndex, std::any newData) {
    CellView::SetData(newDataIndex, std::move(newData));
    // A record of another type gives null and empties the card. Zero counters stay visible on this
    // path.
    SetData(DataAs<GameData>(), false);
}

void GameRowCellView::SetData(const GameData* game, bool hideZero) {
    // Stopped before anything else, or the cover of the previous game could arrive late and land
    // on this one.
    coverLoad.Stop();
    // Only the content is hidden for a null game. The card itself stays active and keeps its place
    // in the row.
    container->SetActive(game != nullptr);
    gamesData = game ? std::optional(*game) : std::nullopt;
    if (!gamesData) {
        return;
    }
    ShowCounters(*gamesData, hideZero);
    ShowKind(*gamesData);
    if (CardType == GameCardType::Drafts) {
        ShowDraft(*gamesData);
    } else {
        title->SetPlainText(gamesData->title);
        // Drafts take the other branch because their cover lies on the device, so nothing has to
        // be downloaded for them.
        coverLoad = LoadCover(gamesData->coverPicture);
    }
}

void GameRowCellView::ShowCounters(const GameData& game, bool hideZero) {
    const bool countsSuperLikes = CardType == GameCardType::SuperLikes;
    // With hideZero a game with 0 likes loses the counter, and one with 1 like keeps it. Without
    // hideZero both show it.
    ShowCardCount(numberOfLikes, game.numberOfLikes, !hideZero || game.numberOfLikes > 0);
    ShowCardCount(numberOfSuperLikes, game.superLikes, !hideZero || game.superLikes > 0);
    // Cards of the SuperLikes kind show the count of the current cycle in place of the plays, even
    // when it is 0.
    ShowCardCount(numberOfPlaysText, game.numberOfPlays, !countsSuperLikes && (!hideZero || game.numberOfPlays > 0));
    ShowCardCount(numberOfSuperLikesThisWeekText, game.superLikesThisCycle, countsSuperLikes);
    ShowCardCount(numberOfPlayers, NetGameFetcher::GetPlayerCountInGame(game.id),
                  CardType == GameCardType::Multiplayer);
}

void GameRowCellView::ShowKind(const GameData& game) {
    const bool isDraft = CardType == GameCardType::Drafts;
    const bool isPublished = CardType == GameCardType::Publish;
    for (const Ref<SceneObject>& extra : extraObjects) {
        extra->SetActive(!isDraft && CardType != GameCardType::Templates);
    }
    ShowCardPart(deleteButton, isDraft);
    ShowCardPart(editButton, isPublished);
    // The mark means that a local draft holds changes to this published game. The lookup is made
    // for published cards alone.
    ShowCardPart(draftInfo, isPublished && DraftsMetaDataController::Instance().GetLocalDraftByUpdateGameId(game.id));
}

void GameRowCellView::ShowDraft(const GameData& draft) {
    const auto entry = DraftsMetaDataController::Instance().GetLocalDraftWithId(draft.id);
    // A draft is titled with the local time from its entry. Without an entry the title is cleared,
    // so that no text from an earlier game remains.
    title->SetPlainText(entry ? entry->TimestampAsUnixDate().ToText("MMM dd, yyyy h:mm tt", TimeZone::Local) : "");
    SetCover(LocalDraftsController::Instance().LoadDraftCoverTexture(draft.id));
}

Task<> GameRowCellView::LoadCover(std::string name) {
    // The placeholder shows at once, and it stays if the game names no cover.
    SetCover(nullptr);
    if (name.empty()) {
        co_return;
    }
    const std::string url = CardCoverUrl(CardType, name);
    // Started here but awaited at the end, so the url is already in the queue while the picture is
    // on its way.
    const auto download = KeepRunning(RemoteTextureLoader::LoadRemoteTexture(url));
    previousLoadedTexturesIds.push_back(url);
    // Each load adds one url, so dropping the oldest one is enough to get back to the limit. Its
    // texture is destroyed along with it, which keeps the number of old covers bounded.
    if (std::ssize(previousLoadedTexturesIds) > MaxPreviousLoadedTexturesQueueSize) {
        RemoteTextureLoader::DestroyTexture(previousLoadedTexturesIds.front());
        previousLoadedTexturesIds.pop_front();
    }
    SetCover(co_await download);
}

void GameRowCellView::SetCover(std::shared_ptr<Texture> texture) {
    // Looked at before the move below, which leaves the pointer empty.
    ShowCardPart(coverPlaceholder, !texture);
    coverPicture->sprite = std::move(texture);
}

void GameRowCellView::OnClick() {
    // An empty place in a row is still a card, and a click on it must do nothing.
    if (!gamesData) {
        return;
    }
    if (CardType == GameCardType::Drafts) {
        // The routine gets its own copy of the draft, so it does not depend on what this card
        // shows by the time it goes on.
        Routines::StartRoutine(OpenDraft(*gamesData));
    } else if (CardType == GameCardType::Templates) {
        BuildFromTemplate(*gamesData);
    } else {
        const bool isOwn = CardType == GameCardType::Publish;
        // The origin and the panel passed below name the same screen: the build screen for the
        // user's own games, the play screen for the rest.
        MainMenuUI::OriginScreen = isOwn ? MainMenuUI::Screens::BuildScreen : MainMenuUI::Screens::PlayScreen;
        const Ref<UIPanel> previous =
            isOwn ? Ref<UIPanel>(MainMenuUI::BuildScreen()) : Ref<UIPanel>(MainMenuUI::PlayScreen());
        MainMenuUI::GameScreen()->ShowGameScreen(*gamesData, previous.Get());
    }
}

Task<> GameRowCellView::OpenDraft(GameData draft) {
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = LoadingScreen::DefaultLoadingText},
                                        UiLayer::LoadingScreen);
    try {
        // A locked draft ends the attempt, and the loading screen has to be closed here because no
        // scene load follows to replace it.
        if (co_await DraftLockValidator::DownloadAndCheckLocked(draft.id)) {
            UiManager::ClosePanel<LoadingScreen>();
            co_return;
        }
        // Awaited before the editor is started, so that the save is fetched first. A failure is
        // logged, and the editor is opened all the same.
        co_await SaveGameController::GetSaveGame(draft.id, DraftUtils::HeightMapPath(draft.id),
                                                 DraftUtils::DraftFilePath(draft.id), true);
    } catch (const std::exception& error) {
        // The editor's own loading meets the same fault, and tells the user.
        Logging::LogCrashReportError(error.what());
    }
    Logging::LogCrashReport("BuildScreen>OpenDraft,DraftId=" + draft.id);
    MainMenuUI::OriginScreen = MainMenuUI::Screens::BuildScreen;
    AsyncSceneLoader::BuildDraft(draft, false);
}

void GameRowCellView::ShowDeletePopUp() {
    // This button shows on drafts only, so the id is a draft's. An empty card would throw here.
    BuildPanel::DraftsScreen->ShowDeletePopup(gamesData.value().id);
}

void GameRowCellView::ShowEditGamePanel() {
    // This button shows on published cards only, so the id is that of the published game.
    BuildPanel::DraftsScreen->GameEditPanel->ShowForGame(gamesData.value().id);
}

Task<> GameRowCellView::GetDataAndStartEditRoutine(std::string gameId) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGame", {{"id", gameId}});
        // Reading the game from the answer lies inside the try as well, so an exception from it
        // ends in the same network error as a failed query.
        AsyncSceneLoader::UpdatePublishedGame(answer.Get<GameData>("data.getGame"));
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("GameScreen - Query getGame failed to get game data : {0}", error.what()));
        QueryHandler::TriggerNetworkError();
    }
}

void GameRowCellView::OnShareButtonClicked() {
    // A game without a slug has no page to link to. Nothing is shared then, and neither the
    // analytics event nor the message goes out.
    if (!gamesData || gamesData->slug.empty()) {
        Logging::Log(
            gamesData ? "OnShareButtonClicked >> gamesData Slug is Null" : "OnShareButtonClicked >> gamesData is Null",
            LogLevel::Warning);
        return;
    }
    // The link is the base address with the slug put directly after it, so the base has to bring
    // its own separator.
    ShareSheet::Share(WebConstants::VoplaGamesURL() + gamesData->slug);
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::Share, "item_id", gamesData->slug);
    MessageBroker::Instance().Publish(GameSharedEvent{});
}

}  // namespace tavrik
