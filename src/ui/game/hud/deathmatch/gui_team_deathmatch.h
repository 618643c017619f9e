#pragma once

#include "core/types/faction.h"
#include "engine/math/color.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class CanvasGroup;
class ClipPlayer;
class Image;
class Scoreboard;
class TextLabel;

/// A team's banner, at the start of a match or for its winner. It hides itself when its clip ends.
class IntroUIPanel : public UIPanel {
public:
    static void Describe(Fields<IntroUIPanel>& fields);

    static constexpr Color blueTeamColor{0.14f, 0.43f, 0.77f};
    static constexpr Color redTeamColor{0.77f, 0.25f, 0.14f};

    void SetHeaderText(const std::string& text, bool isBlueTeam);

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<ClipPlayer> animation;
    Ref<CanvasGroup> canvasGroup;
    Ref<TextLabel> headerText;
    std::vector<Ref<Image>> seperators;
    Ref<Image> teamIcon;
};

/// What a team deathmatch adds to the HUD: the scores and their goal, the scoreboard, and the banners.
class GuiTeamDeathmatch : public UIPanel {
public:
    static void Describe(Fields<GuiTeamDeathmatch>& fields);

    Ref<IntroUIPanel> OutroUIPanel;

    void Init();
    void OnEndGame(Faction winner, bool isCancelled);
    void RefreshTeamScore();
    void RefreshScoreboard();
    void ToggleScoreboard();
    void ShowHideHeaderWidget(bool show);
    void RefreshMenu();

private:
    struct TeamScore {
        static void Describe(Fields<TeamScore>& fields);

        Ref<TextLabel> label;
        Ref<Image> highlight;
        int shown = 0;
        TaskHandle flash;
    };

    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> EndRoutine(Faction winner);
    void ShowScore(TeamScore& team, Faction faction);
    void SetColors();

    Ref<SceneObject> HeaderWidget;
    Ref<SceneObject> horizontalHeader;
    Ref<IntroUIPanel> intro;
    Ref<IntroUIPanel> IntroUIPanelShort;
    Ref<Scoreboard> scoreboard;
    Ref<TextLabel> scoreGoal;
    Ref<Image> scoreGoalBackground;
    Color primaryColor;
    TeamScore blueTeam;
    TeamScore redTeam;
    float gameEndTimeUntilScoreboardShows = 3;
    float anchorDefault = 8;
    float anchorEditorPlayPortrait = 175;
    TaskHandle ending;
};

}  // namespace tavrik
