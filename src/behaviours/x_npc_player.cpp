/*
 * Gives bots nicknames drawn from a configured list, and remembers the names in use for the whole
 * process until they are reset.
 */
#include "behaviours/x_npc_player.h"

#include <set>
#include <vector>

#include "engine/math/random.h"
#include "engine/templates/fields.h"
#include "engine/templates/resources.h"

namespace tavrik {

namespace {

// The transparent comparison lets `IsNameUsed` search with a string view without building a
// string.
std::set<std::string, std::less<>> usedPlayerNames;

/// The names that bots may have.
class BotNames : public ConfigAsset {
public:
    static void Describe(Fields<BotNames>& fields) { fields.Add("PlayerNames", &BotNames::PlayerNames); }

    std::vector<std::string> PlayerNames;
};

}  // namespace

TAVRIK_REGISTER(BotNames);
TAVRIK_REGISTER(X_NPC_Player);

void X_NPC_Player::Init() {
    // Without this guard a repeated call would draw a second name and leave the first one marked
    // as used.
    if (!IsInit) {
        X_Power::Init();
        Nickname = NPC_Playernames::GetRandomName();
    }
}

std::string NPC_Playernames::GetRandomName() {
    // A copy, so erasing the used names leaves the loaded list whole.
    std::vector<std::string> names = ResourceSet::App().Load<BotNames>("config/bot_names")->PlayerNames;
    std::erase_if(names, &IsNameUsed);
    if (names.empty()) {
        // Not recorded as used, so several bots can share this fallback.
        return "PlayerX";
    }
    return *usedPlayerNames.insert(names[Random::Range(0, static_cast<int>(names.size()))]).first;
}

bool NPC_Playernames::IsNameUsed(std::string_view name) {
    return usedPlayerNames.contains(name);
}

void NPC_Playernames::ResetPlayerNames() {
    usedPlayerNames.clear();
}

}  // namespace tavrik
