/*
 * Runs the team deathmatch display: the header with both scores, the banners, the scoreboard and
 * the closing sequence. ShowRoutine clears what an earlier match left and picks the intro,
 * RefreshTeamScore brings in new scores, and OnEndGame starts EndRoutine, which shows the winner,
 * then the scoreboard, and finally hides the whole panel. IntroUIPanel is a banner that takes the
 * header's place while its clip plays and then closes itself. The header's colours and the
 * covering of the kill feed depend on whether the scoreboard is open, so SetColors follows when
 * that changes.
 */
#include "ui/game/hud/deathmatch/gui_team_deathmatch.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tween.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/cutscene_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_game.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/game/gui.h"
#include "ui/game/hud/deathmatch/scoreboard.h"
#include "ui/game/hud/kill_feed_ui.h"
#include "ui/game/play/gui_ingame.h"

namespace tavrik {

namespace {

bool IsCutsceneRunning() {
    return Scene::CutsceneManager() && Scene::CutsceneManager()->IsCutsceneRunning;
}

/// The open scoreboard lies where the feed's rows are.
void CoverKillFeed(bool covered) {
    // The in-game interface or its feed may not exist, in which case there is nothing to cover.
    if (Gui::GuiIngame && Gui::GuiIngame->KillFeed) {
        Gui::GuiIngame->KillFeed->SetCovered(covered);
    }
}

}  // namespace

TAVRIK_REGISTER(IntroUIPanel);

void IntroUIPanel::Describe(Fields<IntroUIPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("animation", &IntroUIPanel::animation);
    fields.Required("canvasGroup", &IntroUIPanel::canvasGroup);
    fields.Required("headerText", &IntroUIPanel::headerText);
    fields.Add("seperators", &IntroUIPanel::seperators);
    fields.Required("teamIcon", &IntroUIPanel::teamIcon);
}

void IntroUIPanel::SetHeaderText(const std::string& text, bool isBlueTeam) {
    headerText->SetText(text);
    teamIcon->color = isBlueTeam ? blueTeamColor : redTeamColor;
    for (const auto& line : seperators) {
        line->color = teamIcon->color;
    }
}

// Plays the clip once and then calls Hide itself, so whoever shows the panel need not close it.
// The alpha is set back to 1 because the last HideRoutine faded it to 0.
Task<> IntroUIPanel::ShowRoutine() {
    state = PanelStates::Active;
    canvasGroup->alpha = 1;
    Gui::TeamDeathmatch->ShowHideHeaderWidget(false);
    co_await animation->PlayToEnd(animation->defaultClip);
    Hide();
}

Task<> IntroUIPanel::HideRoutine() {
    state = PanelStates::Transition;
    // Needed when the panel is hidden before its clip has ended. The header returns at once, while
    // the banner is still fading.
    animation->Stop();
    Gui::TeamDeathmatch->ShowHideHeaderWidget(true);
    // The alpha falls evenly: a quarter of a second in, t is 0.25 and the alpha 0.75. The base
    // class's hiding waits until the fade is over.
    co_await Tween(this, {.seconds = 1, .ease = Ease::Linear}, [this](float t) { canvasGroup->alpha = 1 - t; });
    co_await UIPanel::HideRoutine();
}

void GuiTeamDeathmatch::TeamScore::Describe(Fields<TeamScore>& fields) {
    fields.Required("label", &TeamScore::label);
    fields.Required("highlight", &TeamScore::highlight);
}

TAVRIK_REGISTER(GuiTeamDeathmatch);

void GuiTeamDeathmatch::Describe(Fields<GuiTeamDeathmatch>& fields) {
    fields.Base<UIPanel>();
    fields.Required("HeaderWidget", &GuiTeamDeathmatch::HeaderWidget);
    fields.Required("horizontalHeader", &GuiTeamDeathmatch::horizontalHeader);
    fields.Required("intro", &GuiTeamDeathmatch::intro);
    fields.Required("IntroUIPanelShort", &GuiTeamDeathmatch::IntroUIPanelShort);
    fields.Required("OutroUIPanel", &GuiTeamDeathmatch::OutroUIPanel);
    fields.Required("scoreboard", &GuiTeamDeathmatch::scoreboard);
    fields.Required("scoreGoal", &GuiTeamDeathmatch::scoreGoal);
    fields.Required("scoreGoalBackground", &GuiTeamDeathmatch::scoreGoalBackground);
    fields.Add("primaryColor", &GuiTeamDeathmatch::primaryColor);
    fields.Add("blueTeam", &GuiTeamDeathmatch::blueTeam);
    fields.Add("redTeam", &GuiTeamDeathmatch::redTeam);
    fields.Add("gameEndTimeUntilScoreboardShows", &GuiTeamDeathmatch::gameEndTimeUntilScoreboardShows);
    fields.Add("anchorDefault", &GuiTeamDeathmatch::anchorDefault);
    fields.Add("anchorEditorPlayPortrait", &GuiTeamDeathmatch::anchorEditorPlayPortrait);
    fields.Method("ToggleScoreboard", &GuiTeamDeathmatch::ToggleScoreboard);
}

void GuiTeamDeathmatch::Init() {
    // Removing first keeps a repeated Init from subscribing twice, which would run RefreshMenu
    // twice for each turn of the screen.
    OrientationHandler::Instance().Changed.RemoveAll(this);
    OrientationHandler::Instance().Changed.Add(this, &GuiTeamDeathmatch::RefreshMenu);
}

void GuiTeamDeathmatch::RefreshMenu() {
    const bool isPortrait = OrientationHandler::Instance().IsPortrait();
    horizontalHeader->SetActive(!isPortrait);
    // The offset counts downwards, so a larger value puts the header lower. The portrait value
    // applies in editor mode alone; other cases use anchorDefault.
    HeaderWidget->GetComponent<UiRect>()->SetAnchoredPosition(
        Vector2::Down * (isPortrait && Gui::IsEditorMode() ? anchorEditorPlayPortrait : anchorDefault));
}

// Not a coroutine itself: the setup runs at the call, and the base class's task is returned to the
// caller.
Task<> GuiTeamDeathmatch::ShowRoutine() {
    if (Gui::Chat && Gui::Chat->ChatTexts) {
        Gui::Chat->ChatTexts->Disappear();
    }
    // A closing sequence still waiting from the last match would otherwise go on and hide the new
    // one.
    ending.Stop();
    scoreboard->Hide();
    OutroUIPanel->Hide();
    scoreGoal->SetPlainText(std::to_string(Scene::Settings.TeamDeathMatchEliminationCount));
    RefreshMenu();
    RefreshTeamScore();
    SetColors();
    // Players who were there from the start get the full intro. Those who join later get the short
    // one, or none while a cutscene runs.
    if (!NetGame::IsJoinedDuringGame) {
        intro->Show();
    } else if (!IsCutsceneRunning()) {
        IntroUIPanelShort->Show();
    }
    return UIPanel::ShowRoutine();
}

Task<> GuiTeamDeathmatch::HideRoutine() {
    intro->Hide();
    scoreboard->Hide();
    // The scoreboard has been told to hide, so the feed is uncovered directly, without SetColors.
    CoverKillFeed(false);
    return UIPanel::HideRoutine();
}

void GuiTeamDeathmatch::RefreshTeamScore() {
    ShowScore(blueTeam, Faction::Good);
    ShowScore(redTeam, Faction::Evil);
}

// The flash's callback keeps a reference to team, so pass a member such as blueTeam, not a local
// copy that would be gone before the tween ends.
void GuiTeamDeathmatch::ShowScore(TeamScore& team, Faction faction) {
    constexpr float FlashSeconds = 0.2f;
    constexpr float ScaleGain = 0.6f;
    const int score = GameManager::Factions().GetFactionScore(faction);
    team.label->SetPlainText(std::to_string(score));
    // The shown value is updated in any case, but just a rise flashes: 3 to 4 does, a reset from 4
    // to 0 does not, and the next 0 to 1 does again.
    if (std::exchange(team.shown, score) < score) {
        team.flash.Stop();
        team.flash = Tween(this, {.seconds = FlashSeconds, .ease = Ease::Linear}, [&team](float t) {
            // Rises and falls once: t of 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 again. At the
            // peak, after 0.1 seconds, the label is 1.6 times its size; at the end it is back to
            // 1.
            const float strength = PingPong(2 * t, 1);
            team.highlight->color = Color::White.WithAlpha(strength);
            team.label->transform->SetLocalScale(Vector3::One * (1 + ScaleGain * strength));
        });
    }
}

void GuiTeamDeathmatch::RefreshScoreboard() {
    scoreboard->LoadData();
}

// Ignored during a cutscene, so the player cannot open or close the scoreboard then.
void GuiTeamDeathmatch::ToggleScoreboard() {
    if (!IsCutsceneRunning()) {
        scoreboard->ToggleScoreboard();
        SetColors();
    }
}

void GuiTeamDeathmatch::SetColors() {
    // Read from the scoreboard object itself, so call this after showing or hiding it. Open, the
    // goal's text and background swap colours.
    const bool isOpen = scoreboard->sceneObject->IsActiveSelf();
    CoverKillFeed(isOpen);
    scoreGoal->color = isOpen ? primaryColor : Color::White;
    scoreGoalBackground->color = isOpen ? Color::White : primaryColor;
}

void GuiTeamDeathmatch::ShowHideHeaderWidget(bool show) {
    // The banners call this as they open and close; in other game modes the header is left as it
    // is.
    if (Scene::Settings.GameMode == GameModes::TeamDeathmatch) {
        HeaderWidget->SetActive(show);
    }
}

void GuiTeamDeathmatch::OnEndGame(Faction winner, bool isCancelled) {
    scoreboard->Hide();
    SetColors();
    IntroUIPanelShort->Hide();
    // Stops an earlier closing sequence, so that two of them never run side by side.
    ending.Stop();
    if (isCancelled) {
        Hide();
    } else {
        // The handle is kept so that a new match or another end can stop the sequence while it
        // waits.
        ending = EndRoutine(winner);
    }
}

Task<> GuiTeamDeathmatch::EndRoutine(Faction winner) {
    // Waits one frame before looking for the lobby. If the lobby is open by then, the winner is
    // not announced over it.
    co_await NextFrame();
    if (CharacterSelectLobbyMenu::Current && CharacterSelectLobbyMenu::Current->sceneObject->IsActiveInHierarchy()) {
        co_return;
    }
    // Good is the blue team here, as in RefreshTeamScore.
    const bool isBlue = winner == Faction::Good;
    OutroUIPanel->SetHeaderText(Localize(isBlue ? "team_deathmatch.blue_team_wins" : "team_deathmatch.red_team_wins"),
                                isBlue);
    OutroUIPanel->Show();
    co_await Seconds(gameEndTimeUntilScoreboardShows);
    scoreboard->Show();
    SetColors();
    // If a cutscene is running, the scoreboard stays until it ends. Hide then closes the
    // scoreboard and uncovers the kill feed through HideRoutine.
    co_await Until([] { return !IsCutsceneRunning(); });
    Hide();
}

}  // namespace tavrik
