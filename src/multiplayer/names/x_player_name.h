#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class PlayerNameCanvas;

/// Decides when a playable asset shows its player's name above its head, and gives that name to the screens.
class X_PlayerName : public X_Power, public IStartGame, public IControls, public ISubstateChange {
public:
    /// The owning player's or the bot's; empty when there is neither. Show it as plain text.
    std::string Nickname() const;
    bool IsNameShownIngame() const;
    void EnableCanvas(bool on);
    void RefreshPlayerName() { EnableCanvas(IsNameShownIngame()); }

    void OnStartGame() override { RefreshPlayerName(); }
    void OnEndGame() override { EnableCanvas(false); }
    void OnStartControls(ControlsInterface*) override { RefreshPlayerName(); }
    void OnEndControls(ControlsInterface*) override { RefreshPlayerName(); }
    void OnSubstateChange(GuiSubstate substate) override;

private:
    Ref<PlayerNameCanvas> canvas;
};

}  // namespace tavrik
