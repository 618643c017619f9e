/*
 * Builds the lobby's row of playable characters and shows on each cell who holds that character.
 * Show collects and sorts the characters, then makes the controller the list's data source; the
 * list asks it for sizes and cells, and GetCellView hands each cell its entry through SetData. A
 * press selects nothing by itself: it requests ownership of the asset, and the cell changes when
 * UpdateCell next reads NetPlayers::PlayerInfos.
 */
#include "multiplayer/lobby/character_list.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_assets.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterSelectScrollRectCellView);
TAVRIK_REGISTER(CharacterSelectScrollRectController);

void CharacterSelectScrollRectCellView::Describe(Fields<CharacterSelectScrollRectCellView>& fields) {
    using Self = CharacterSelectScrollRectCellView;
    fields.Required("icon", &Self::icon);
    fields.Required("teamColorBackground", &Self::teamColorBackground);
    fields.Required("selectHighlight", &Self::selectHighlight);
    fields.Required("teamName", &Self::teamName);
    fields.Required("selectButton", &Self::selectButton);
    fields.Method("OnCharacterSelectButtonPressed", &Self::OnCharacterSelectButtonPressed);
}

void CharacterSelectScrollRectCellView::SetData(int newDataIndex, std::any newData) {
    // The base class has to store the data first, since DataAs reads it back on the next line.
    CellView::SetData(newDataIndex, std::move(newData));
    const CharacterSelectCellData& cell = *DataAs<CharacterSelectCellData>();
    originalAsset = cell.factionAsset;
    if (!originalAsset) {
        return;
    }
    const Faction faction = originalAsset->Faction->Faction();
    teamColor = GameManager::Factions().GetFactionColor(faction);
    teamName->SetText(GameManager::Factions().GetLocalizedFactionName(faction));
    // The unmirrored scale is written too, because cells are reused and one that was mirrored
    // before would otherwise stay so.
    icon->transform->SetLocalScale({cell.isFlipIcon ? -1.0f : 1.0f, 1, 1});
    UpdateCell();
}

void CharacterSelectScrollRectCellView::UpdateCell() {
    if (!originalAsset) {
        return;
    }
    // A player holds this character directly or through an avatar. If avatar 40 replaces character
    // 12, an entry with id 40 still matches the cell of 12. Entries without a network player are
    // passed over.
    const auto holder = std::ranges::find_if(NetPlayers::PlayerInfos, [this](const PlayerInfo& info) {
        return info.NetPlayer && (info.AsId == originalAsset->id || IsAvatarCellView(info));
    });
    Player = holder != NetPlayers::PlayerInfos.end() ? holder->NetPlayer : RoomPlayer{};

    // Only the local player's own cell can show an avatar's icon; a character held by somebody
    // else keeps its own.
    const SwitchAsset* mine = Player.IsLocal() ? AvatarSwitch::MySwitchAsset() : nullptr;
    const bool showsAvatar = mine && !mine->PreferOriginalAsset && mine->SwitchedAsset;
    icon->sprite = showsAvatar ? mine->SwitchedAsset->icon : originalAsset->icon;
    selectHighlight->sceneObject->SetActive(Player.IsLocal());
    ToggleIconGrayOut((Player && !Player.IsLocal()) || originalAsset->IsDead());
}

bool CharacterSelectScrollRectCellView::IsAvatarCellView(const PlayerInfo& info) const {
    const Ref<X_Asset> replaced = AvatarSwitch::GetOriginalAsset(info.AsId);
    return replaced && replaced->id == originalAsset->id;
}

// Restores the colour from teamColor, which is why SetData sets that before it calls UpdateCell.
void CharacterSelectScrollRectCellView::ToggleIconGrayOut(bool grayOut) {
    constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
    teamColorBackground->color = grayOut ? Gray : teamColor;
    icon->grayOut = grayOut ? 1 : 0;
    selectButton->SetInteractable(!grayOut);
}

void CharacterSelectScrollRectCellView::OnCharacterSelectButtonPressed() {
    // Checked again at the press, because the cell's look dates from its last update and the
    // character may have been taken or have died since.
    if (!NetPlayers::IsMasterSetup || NetPlayers::AssetIsTaken(*originalAsset) || originalAsset->IsDead() ||
        CharacterSelectLobbyMenu::Current->IsRequestingAsset || Player.IsLocal()) {
        return;
    }
    if (originalAsset->Networking && originalAsset->Networking->Ownership) {
        // Marked before the request goes out, so that further presses here and on the avatar
        // toggle are refused while it is pending.
        CharacterSelectLobbyMenu::Current->SetAssetIsBeingRequested();
        originalAsset->Networking->Ownership->ClientRequestOwnershipOverPlayerAsset();
    }
}

void CharacterSelectScrollRectController::Describe(Fields<CharacterSelectScrollRectController>& fields) {
    using Self = CharacterSelectScrollRectController;
    fields.Required("characterCellTemplate", &Self::characterCellTemplate);
    fields.Required("scroller", &Self::scroller);
    fields.Required("canvasGroup", &Self::canvasGroup);
    fields.Required("statsGroup", &Self::statsGroup);
    fields.Required("anim", &Self::anim);
}

void CharacterSelectScrollRectController::Show(bool useTransition) {
    anim->Play(useTransition ? "ShowCharacterSelection" : "ShowCharacterSelectionDirect");
    SetShown(true, useTransition);
    // The entries must be complete before the reload, as the list takes its cell count and
    // contents from them.
    CollectCharacters();
    scroller->SetDataSource(this);
    scroller->Reload();
}

void CharacterSelectScrollRectController::Hide(bool useTransition) {
    if (useTransition) {
        anim->Play("HideCharacterSelection");
    }
    SetShown(false, useTransition);
}

// Input is switched at once, while the alpha may still be fading; a row on its way out can no
// longer be pressed.
void CharacterSelectScrollRectController::SetShown(bool shown, bool useTransition) {
    constexpr float AnimationDuration = 0.3f;
    canvasGroup->interactable = shown;
    canvasGroup->blocksPointer = shown;
    // Fades from the present alpha, so turning round in mid-fade causes no jump: hiding at 0.4
    // passes 0.2 halfway. Both groups get the same value.
    const auto fadeBy = [this, from = canvasGroup->alpha, to = shown ? 1.0f : 0.0f](float t) {
        canvasGroup->alpha = statsGroup->alpha = Lerp(from, to, t);
    };
    // A fade still running would go on writing the same alpha against the new one.
    fade.Stop();
    if (useTransition) {
        fade = Tween(this, {.seconds = AnimationDuration, .time = TimeBase::Real}, fadeBy);
    } else {
        fadeBy(1);
    }
}

void CharacterSelectScrollRectController::CollectCharacters() {
    std::vector<Ref<X_FactionAsset>> characters;
    for (const auto& [instanceId, asset] : X_Assets::PlayableAssets) {
        // An avatar is listed as the character that it stands in for.
        const bool isAvatar = asset && AvatarSwitch::IsSwitchedAsset(asset->id);
        if (const auto listed = isAvatar ? AvatarSwitch::GetOriginalAsset(asset->id).As<X_FactionAsset>() : asset) {
            characters.push_back(listed);
        }
    }
    const auto factionOf = [](const Ref<X_FactionAsset>& character) { return character->Faction->Faction(); };
    // Teams must lie side by side for the team starts below to be found. The stable sort keeps the
    // collected order within a team.
    std::ranges::stable_sort(characters, {}, factionOf);

    charactersDataList.clear();
    int teamCount = 0;
    for (const Ref<X_FactionAsset>& character : characters) {
        // Compares with the entry added last. Factions 1, 1, 2, 3 give the starts true, false,
        // true, true and the team counts 1, 1, 2, 3, so only the cell of faction 2 is flipped.
        const bool startsTeam =
            charactersDataList.empty() || factionOf(charactersDataList.back().factionAsset) != factionOf(character);
        teamCount += startsTeam ? 1 : 0;
        charactersDataList.push_back({character, startsTeam, teamCount % 2 == 0});
    }
}

float CharacterSelectScrollRectController::GetCellViewSize(int) {
    constexpr float OptimalCellCount = 10;
    constexpr float NarrowestCell = 72;
    const float width = scroller->ViewportLength() - scroller->padding.left - scroller->padding.right;
    // Ten cells fill the width unless they would become too narrow: 1000 units give cells of 100,
    // while 600 would give 60 and are raised to 72, so the row has to scroll.
    return std::max(width / OptimalCellCount, NarrowestCell);
}

Ref<ListCell> CharacterSelectScrollRectController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<CharacterSelectScrollRectCellView> cell = list.TakeCell(characterCellTemplate);
    cell->sceneObject->name = Format("Cell {0}", dataIndex);
    // The index must be below GetNumberOfCells, as it is not checked here. The cell gets a copy of
    // the entry, so collecting the characters again does not alter cells already filled.
    cell->SetData(dataIndex, charactersDataList[dataIndex]);
    return cell;
}

}  // namespace tavrik
