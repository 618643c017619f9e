#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class SlidingToggle;

/// Asks the creator of a multiplayer game whether its players' progress is saved. It is Gui::SavegamePopup.
class SavegameModePopup : public AnimatedPanel {
public:
    static void Describe(Fields<SavegameModePopup>& fields);

private:
    Task<> ShowRoutine() override;
    void HideAndPublish();

    Ref<SceneObject> premiumContentInfo;
    Ref<SlidingToggle> saveGameToggle;
};

}  // namespace tavrik
