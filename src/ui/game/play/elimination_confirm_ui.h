#pragma once

#include <string>

#include "core/types/faction.h"
#include "engine/scene/component.h"

namespace tavrik {

class ClipPlayer;
class TextLabel;

/// The banner that names whom the player has just defeated, or fallen to.
class EliminationConfirmUI : public Component {
public:
    static void Describe(Fields<EliminationConfirmUI>& fields);

    void ShowEliminationConfirm(bool isKill, const std::string& playerName, Faction faction);
    void HideEliminationConfirm();

private:
    Ref<TextLabel> typeText;
    Ref<TextLabel> playerText;
    Ref<ClipPlayer> anim;
};

}  // namespace tavrik
