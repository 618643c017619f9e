#pragma once

#include <deque>
#include <optional>

#include "backend/pictures/texture_urls.h"
#include "backend/records/game_data.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class Image;
class TextLabel;
class Texture;

enum class GameCardType { GameCard, Drafts, Publish, Templates, Multiplayer, SuperLikes };

/// The card of a game, a draft or a template, in every list of the menu. Its layout is `GameCard`.
class GameRowCellView : public CellView {
public:
    static constexpr int MaxPreviousLoadedTexturesQueueSize = 5;
    /// A card is as tall as it is wide, and this much more.
    static constexpr float CaptionHeight = 48;

    static void Describe(Fields<GameRowCellView>& fields);

    GameCardType CardType = GameCardType::GameCard;  ///< Set it before the game.
    std::optional<GameData> gamesData;

    /// The record is a GameData; with any other the card hides.
    void SetData(int newDataIndex, std::any newData) override;
    /// Null hides the card. With `hideZero`, counters at zero are left out.
    void SetData(const GameData* game, bool hideZero);

    void OnClick();
    void ShowDeletePopUp();
    void ShowEditGamePanel();
    void OnShareButtonClicked();
    /// Opens the published game in the editor, as an update.
    Task<> GetDataAndStartEditRoutine(std::string gameId);

private:
    void ShowCounters(const GameData& game, bool hideZero);
    void ShowKind(const GameData& game);
    void ShowDraft(const GameData& draft);
    Task<> LoadCover(std::string name);
    void SetCover(std::shared_ptr<Texture> texture);
    static Task<> OpenDraft(GameData draft);

    Ref<SceneObject> container;
    Ref<Image> coverPicture;
    Ref<SceneObject> coverPlaceholder;
    Ref<TextLabel> title;
    Ref<TextLabel> numberOfLikes;
    Ref<TextLabel> numberOfSuperLikes;
    Ref<TextLabel> numberOfPlayers;
    Ref<TextLabel> numberOfPlaysText;
    Ref<TextLabel> numberOfSuperLikesThisWeekText;
    std::vector<Ref<SceneObject>> extraObjects;  ///< What drafts and templates go without.
    Ref<SceneObject> deleteButton;
    Ref<SceneObject> editButton;
    Ref<SceneObject> draftInfo;

    TaskHandle coverLoad;
    std::deque<std::string> previousLoadedTexturesIds;
};

}  // namespace tavrik
