/*
 * Shows games and servers in the cells of the branch history and the server browser. The history
 * cells accept a null game and put fixed texts in place of what is missing, through the two
 * helpers that read the creator and the date. The server rows pass their buttons on to the game
 * screen, which hosts, joins or goes back.
 */
#include "ui/menu/cards/game_cells.h"

#include "backend/records/list_data.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/connection/host_options.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/users/user_cell_view.h"

namespace tavrik {

namespace {

constexpr const char* DeletedGameTitle = "Deleted Game";

std::string CreatorNameOf(const GameData* game) {
    // A deleted game and a game without a user both come out as the anonymous name.
    return NameOrAnonymous(game ? game->user : std::nullopt);
}

std::optional<std::string> CreationDateOf(const GameData* game) {
    // The creation time arrives as text that holds Unix milliseconds. Text that is no number gives
    // no date, the same as a missing game, and each caller chooses its own words for that.
    const auto milliseconds = game ? ParseInt64(game->createdAt) : std::nullopt;
    if (!milliseconds) {
        return std::nullopt;
    }
    return DateTime::FromUnixMilliseconds(*milliseconds).ToText("MMMM dd, yyyy");
}

}  // namespace

TAVRIK_REGISTER(CurrentGameInfo);
TAVRIK_REGISTER(GameBranchHistoryCellView);
TAVRIK_REGISTER(CreateServerCellView);
TAVRIK_REGISTER(JoinServerCellView);

void CurrentGameInfo::Describe(Fields<CurrentGameInfo>& fields) {
    fields.Required("createDate", &CurrentGameInfo::createDate);
    fields.Required("creatorName", &CurrentGameInfo::creatorName);
    fields.Required("gameName", &CurrentGameInfo::gameName);
    fields.Required("userCellView", &CurrentGameInfo::userCellView);
}

void CurrentGameInfo::SetUIElements(const GameData* gameData) {
    // The key is read from the template once and kept, since the label shows the finished line
    // afterwards.
    if (createDateKey.empty()) {
        createDateKey = createDate->TemplateText();
    }
    const auto date = CreationDateOf(gameData);
    // The known date is wrapped in a color tag, so the line goes through SetText; the names below
    // use SetPlainText.
    const std::string dateText =
        date ? Format("<color={0}>{1}</color>", ValidHexColorString, *date) : Localize("unknown date");
    createDate->SetText(Localize(createDateKey, {{"date", dateText}}));
    creatorName->SetPlainText(CreatorNameOf(gameData));
    gameName->SetPlainText(gameData ? gameData->title : DeletedGameTitle);
    // The user cell always gets a record, an empty one when the game or its user is missing.
    userCellView->SetData(0, gameData ? gameData->user.value_or(UserData()) : UserData());
}

void GameBranchHistoryCellView::Describe(Fields<GameBranchHistoryCellView>& fields) {
    fields.Base<ListCell>();
    fields.Requires<Button>();
    fields.Required("createDate", &GameBranchHistoryCellView::createDate);
    fields.Required("creatorName", &GameBranchHistoryCellView::creatorName);
    fields.Required("gameName", &GameBranchHistoryCellView::gameName);
    fields.Required("userCellView", &GameBranchHistoryCellView::userCellView);
}

void GameBranchHistoryCellView::OnWake() {
    // The click looks up onSelected when it happens, so this one subscription serves every later
    // SetData.
    GetComponent<Button>()->onClick.Add(this, [this] { OnSelected(onSelected); });
}

void GameBranchHistoryCellView::SetData(int dataIndex, const GameData* data, Handler<const GameData*> selectCallback) {
    DataIndex = dataIndex;
    // The cell keeps a copy, so the caller's game need not outlive this call.
    gameData = data ? std::optional(*data) : std::nullopt;
    onSelected = std::move(selectCallback);
    createDate->SetPlainText(CreationDateOf(data).value_or("No original date"));
    creatorName->SetPlainText(CreatorNameOf(data));
    // A deleted game and a game with an empty title get different texts.
    gameName->SetPlainText(!data ? DeletedGameTitle : (data->title.empty() ? "No title" : data->title));
    userCellView->SetData(0, data ? data->user.value_or(UserData()) : UserData());
    // There is no profile to open for a deleted game. The flag is set both ways, as the cell may
    // have held another game before.
    userCellView->GetComponent<Button>()->SetInteractable(data != nullptr);
}

void GameBranchHistoryCellView::OnSelected(const Handler<const GameData*>& selectCallback) {
    // A copy, as the callback may give this cell another game.
    const std::optional<GameData> game = gameData;
    // The pointer leads to the local copy and holds only during the callback; whoever needs the
    // game longer has to copy it.
    selectCallback(game ? &*game : nullptr);
}

void CreateServerCellView::Describe(Fields<CreateServerCellView>& fields) {
    fields.Base<CellView>();
    fields.Method("CreateServer", &CreateServerCellView::CreateServer);
    fields.Method("Close", &CreateServerCellView::Close);
}

void CreateServerCellView::CreateServer() {
    // Only the type is given here, whereas joining also names the room.
    MainMenuUI::GameScreen()->Play({.Type = HostOptions::HostTypes::CreateServer});
}

void CreateServerCellView::Close() {
    MainMenuUI::GameScreen()->GoBackFromServerView();
}

void JoinServerCellView::Describe(Fields<JoinServerCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("serverDescription", &JoinServerCellView::serverDescription);
    fields.Method("JoinServer", &JoinServerCellView::JoinServer);
}

void JoinServerCellView::SetData(int newDataIndex, std::any newData) {
    CellView::SetData(newDataIndex, std::move(newData));
    // With host Ann and 3 of 8 players the line reads "Ann's Server: 3/8 Players", with the two
    // words localized. A record of another type leaves the text as it was.
    if (const auto* room = DataAs<GameRoomData>()) {
        serverDescription->SetPlainText(Format("{0}: {1}/{2} {3}", room->host + "'s " + Localize("Server"),
                                               room->currentPlayers, room->maxPlayers, Localize("Players")));
    }
}

void JoinServerCellView::JoinServer() {
    // Needs a GameRoomData from an earlier SetData, as the record is read without a check.
    MainMenuUI::GameScreen()->Play({HostOptions::HostTypes::JoinServer, DataAs<GameRoomData>()->id});
}

}  // namespace tavrik
