/*
 * Declares the lobby panel, its substates and the data that opens it. SetSubstate is the one way
 * between substates; the click handlers wrap it with a transition and without a forced model
 * update. Current lets static callers such as RefreshIfOpen find the panel, and the player list
 * reads IsRequestingAsset through it before rebuilding its rows.
 */
#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class AvatarToggleButton;
class Button;
class CharacterSelectBackground;
class CharacterSelectMenu_OtherPlayers;
class CharacterSelectScrollRectController;
class CharacterSelectStats;
class CharacterView;
class GameStartHandler;
class LoadOutEntrance;
class LoadOutWeaponSelectMenus;
class StartSelectButtonStateHandler;
class TeamDisplayElement;
class TextLabel;

// Counting from 1 leaves 0 invalid, so a zeroed value makes SetSubstate throw instead of passing
// for GameStart.
enum class CharacterSelectMenuSubstate { GameStart = 1, CharacterSelection, Loadout };

struct CharacterSelectMenuUIData : IUiData {
    /// Throws for Loadout, which needs its slot.
    explicit CharacterSelectMenuUIData(CharacterSelectMenuSubstate substate);
    /// Throws for any but Loadout.
    CharacterSelectMenuUIData(CharacterSelectMenuSubstate substate, int loadoutIndex);

    CharacterSelectMenuSubstate SubstateToOpenIn;
    // Matters only for Loadout; for the other substates it is handed along and ignored.
    int LoadoutIndex = 0;
};

/// Where a player sees and changes the character that they were given, and starts the game.
class CharacterSelectLobbyMenu : public UIPanel {
public:
    static void Describe(Fields<CharacterSelectLobbyMenu>& fields);

    /// The game scene's, from its first set-up on.
    static inline Ref<CharacterSelectLobbyMenu> Current;

    bool IsRequestingAsset = false;  ///< The master has yet to answer.
    // Change it through SetSubstate: writing it directly alters what UpdateView refreshes but
    // switches no buttons, lists or menus.
    CharacterSelectMenuSubstate CharacterSelectSubstate = CharacterSelectMenuSubstate::GameStart;

    Ref<CharacterSelectScrollRectController> GetCharacterSelectionScrollRect() const {
        return characterSelectionScrollRect;
    }

    // `forceUpdate` has no effect for Loadout, and `loadoutIndex` has none for the other two.
    void SetSubstate(CharacterSelectMenuSubstate substate, bool useTransition, bool forceUpdate, int loadoutIndex = 0);
    void BackClicked() { SetSubstate(CharacterSelectMenuSubstate::GameStart, true, false); }
    // Chooses nothing itself; it only leaves the selection for the game start, as Back does.
    void SelectClicked() { BackClicked(); }
    void ChangeCharacterClicked() { SetSubstate(CharacterSelectMenuSubstate::CharacterSelection, true, false); }
    void ChangeLoadoutClicked(int index) { SetSubstate(CharacterSelectMenuSubstate::Loadout, true, false, index); }
    // Called directly, it shows the menu but leaves CharacterSelectSubstate unchanged, so
    // UpdateView would go on treating the previous substate as current.
    void ShowLoadoutMenu(bool useTransition, int loadoutIndex);
    void PressedDisconnect();
    void GoBackToEditorMode();

    void SetAssetIsBeingRequested() { IsRequestingAsset = true; }
    // Clears the flag after a failure too, so that a refused request does not keep the player list
    // from rebuilding.
    void OnAssetRequestCallback(bool /*success*/) { IsRequestingAsset = false; }
    void UpdateView();
    void UpdateViewOnNetworkChange();
    void OnRestoreSnapshot();
    /// UpdateViewOnNetworkChange, if the lobby is open.
    static void RefreshIfOpen();

protected:
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGameStart(bool useTransition, bool forceUpdate);
    void ShowCharacterSelect(bool useTransition, bool isFirstOpening);
    void ShowFrame(bool back, bool exit, bool title);
    void HideOverview(bool useTransition);

    Ref<Button> backButton;
    Ref<Button> exitButton;
    Ref<Button> changeCharacterButton;
    Ref<AvatarToggleButton> avatarToggleButton;
    Ref<TeamDisplayElement> teamDisplayElement;
    Ref<CharacterSelectBackground> characterSelectBackground;
    Ref<CharacterSelectScrollRectController> characterSelectionScrollRect;
    Ref<TextLabel> gameNameHeadline;
    Ref<GameStartHandler> gameStartHandler;
    Ref<StartSelectButtonStateHandler> startSelectButtonStateHandler;
    Ref<CharacterView> characterView;
    Ref<ClipPlayer> animation;
    Ref<CharacterSelectStats> characterSelectStats;
    Ref<Button> playerListButton;
    Ref<CharacterSelectMenu_OtherPlayers> playerList;
    Ref<LoadOutWeaponSelectMenus> loadOutWeaponSelectMenu;
    Ref<LoadOutEntrance> loadOutEntrance;
    // Needs this initialiser because the type has no default constructor.
    CharacterSelectMenuUIData characterSelectMenuUIData{CharacterSelectMenuSubstate::GameStart};
};

}  // namespace tavrik
