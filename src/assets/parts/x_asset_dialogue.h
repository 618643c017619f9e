#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

class ActionNote_Dialogue;

/// What an asset has to say to the player, and the note above it that offers to listen.
class X_Asset_Dialogue : public X_Power,
                         public IRecycle,
                         public ISubstateChange,
                         public IRestoreSnapshot,
                         public IDead {
public:
    std::optional<tavrik::DialogueData> DialogueData;
    Ref<ActionNote_Dialogue> DialogueActionNote;

    void CheckIfNeedsDialogueNotificationAndAdd();

    void Recycle() override;
    void OnSubstateChange(GuiSubstate) override { CheckIfNeedsDialogueNotificationAndAdd(); }
    void OnRestoreSnapshot() override;
    void OnDead() override;

private:
    void RemoveNote();
};

}  // namespace tavrik
