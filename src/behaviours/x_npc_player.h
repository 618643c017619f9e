#pragma once

#include <string>
#include <string_view>

#include "assets/model/asset_roles.h"
#include "assets/model/x_power.h"

namespace tavrik {

/// Makes a character count as a player in games with scores.
class X_NPC_Player : public X_Power, public IStartGame {
public:
    std::string Nickname;
    int Kills = 0;
    int Deaths = 0;

    void Init() override;
    void OnStartGame() override { Kills = Deaths = 0; }
    void OnEndGame() override {}
};

/// The bots' nicknames. None is given twice in one game scene.
namespace NPC_Playernames {

/// "PlayerX" when all are taken.
std::string GetRandomName();
bool IsNameUsed(std::string_view name);
void ResetPlayerNames();

}  // namespace NPC_Playernames

}  // namespace tavrik
