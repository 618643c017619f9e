#pragma once

#include <optional>
#include <string>

#include "backend/records/game_data.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class TextLabel;
class UserCellView;

/// The game at the head of a branch history.
class CurrentGameInfo : public Component {
public:
    static constexpr const char* ValidHexColorString = "#25C577";

    static void Describe(Fields<CurrentGameInfo>& fields);

    /// Null stands for a game that was deleted.
    void SetUIElements(const GameData* gameData);

private:
    Ref<TextLabel> createDate;  ///< Its template's text is the key of a line with "{date}" in it.
    Ref<TextLabel> creatorName;
    Ref<TextLabel> gameName;
    Ref<UserCellView> userCellView;
    std::string createDateKey;
};

/// One ancestor in a game's branch history. It lies on a button.
class GameBranchHistoryCellView : public ListCell {
public:
    static void Describe(Fields<GameBranchHistoryCellView>& fields);

    int DataIndex = 0;

    /// Null stands for a game that was deleted, and is then what the callback gets.
    void SetData(int dataIndex, const GameData* data, Handler<const GameData*> selectCallback);
    void OnSelected(const Handler<const GameData*>& selectCallback);

private:
    void OnWake() override;

    Ref<TextLabel> createDate;
    Ref<TextLabel> creatorName;
    Ref<TextLabel> gameName;
    Ref<UserCellView> userCellView;
    std::optional<GameData> gameData;
    Handler<const GameData*> onSelected;
};

/// The row of the server browser that hosts its game, a GameData.
class CreateServerCellView : public CellView {
public:
    static void Describe(Fields<CreateServerCellView>& fields);

    void CreateServer();
    void Close();
};

/// The row of the server browser that joins its room, a GameRoomData.
class JoinServerCellView : public CellView {
public:
    static void Describe(Fields<JoinServerCellView>& fields);

    void SetData(int newDataIndex, std::any newData) override;
    void JoinServer();

private:
    Ref<TextLabel> serverDescription;
};

}  // namespace tavrik
