#pragma once

#include "core/types/faction.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;

/// The headline of one team.
class TeamField : public Component {
public:
    static void Describe(Fields<TeamField>& fields);
    void SetTeam(Faction faction);

private:
    Ref<TextLabel> text;
};

/// One name, with a stripe in its team's colour.
class PlayerField : public Component {
public:
    static void Describe(Fields<PlayerField>& fields);
    void SetPlayer(const std::string& name, Color color);

private:
    Ref<Image> teamColorSide;
    Ref<TextLabel> nameText;
};

/// The lobby's list of the players and bots, team by team, the player's own first.
class CharacterSelectMenu_OtherPlayers : public Component {
public:
    static void Describe(Fields<CharacterSelectMenu_OtherPlayers>& fields);

    void TogglePlayerList();
    void Refresh();

private:
    void InstantiatePlayers();

    Ref<PlayerField> playerFieldTemplate;
    Ref<TeamField> teamFieldTemplate;
    Ref<TeamField> playerFieldsTeamHeadline;
    Ref<Transform> playerFieldsTeamParent;
    Ref<Transform> playerFieldsEnemiesParent;
    // Every row that was ever made; an inactive one is free.
    std::vector<Ref<PlayerField>> playerFields;
    std::vector<Ref<TeamField>> teamFields;
};

}  // namespace tavrik
