#pragma once

#include "core/types/faction.h"
#include "engine/math/color.h"
#include "engine/ui/controls/recycling_list.h"
#include "hosted/rooms/room_player.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class Button;
class CanvasGroup;
class ClipPlayer;
class Image;
class TextLabel;
class X_FactionAsset;
struct PlayerInfo;

struct CharacterSelectCellData {
    Ref<X_FactionAsset> factionAsset;
    bool isShowTeam = false;  ///< It is the first of its team.
    bool isFlipIcon = false;  ///< Every second team faces the other way.
};

/// One playable character: in its team's colour while it can be had, and grey while it is dead or somebody else's.
class CharacterSelectScrollRectCellView : public CellView {
public:
    static void Describe(Fields<CharacterSelectScrollRectCellView>& fields);

    RoomPlayer Player;  ///< Who holds it.

    /// Takes a CharacterSelectCellData.
    void SetData(int newDataIndex, std::any newData) override;
    void RefreshCellView() override { UpdateCell(); }
    void UpdateCell();
    bool IsAvatarCellView(const PlayerInfo& info) const;
    void ToggleIconGrayOut(bool grayOut);
    void OnCharacterSelectButtonPressed();

private:
    Ref<Image> icon;
    Ref<Image> teamColorBackground;
    Ref<Image> selectHighlight;
    Ref<TextLabel> teamName;
    Ref<Button> selectButton;
    Ref<X_FactionAsset> originalAsset;
    Color teamColor;
};

/// The lobby's row of the game's playable characters, team by team.
class CharacterSelectScrollRectController : public Component, public ListDataSource {
public:
    static void Describe(Fields<CharacterSelectScrollRectController>& fields);

    void Show(bool useTransition);
    void Hide(bool useTransition);
    void UpdateScrollView() { scroller->RefreshVisible(); }

    int GetNumberOfCells() override { return static_cast<int>(charactersDataList.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void CollectCharacters();
    void SetShown(bool shown, bool useTransition);

    Ref<CharacterSelectScrollRectCellView> characterCellTemplate;
    Ref<RecyclingList> scroller;
    Ref<CanvasGroup> canvasGroup;
    Ref<CanvasGroup> statsGroup;
    Ref<ClipPlayer> anim;
    std::vector<CharacterSelectCellData> charactersDataList;
    TaskHandle fade;
};

}  // namespace tavrik
