#pragma once

#include "ui/framework/panels/ui_data.h"
#include "ui/game/hud/notes/action_note.h"

namespace tavrik {

/// The part of a pickup's note that leads to the trade menu, and completes the trade.
class ActionNote_TradeMenu : public ActionNote {
public:
    static void Describe(Fields<ActionNote_TradeMenu>& fields);

    Ref<X_Asset> ExchangeTarget() const { return Asset; }
    void Buy();
    /// For the trade menu, once the price is paid.
    void OnUnlockedItem();

protected:
    bool IsOffered() override;

private:
    /// It sits inside another note.
    void Positioning() override {}
};

/// The same for a locked door or portal.
class ActionNoteUnlockTradeMenu : public ActionNote_TradeMenu {
public:
    void Unlock() { Buy(); }

private:
    bool IsOffered() override;
};

struct TradableMenuData : IUiData {
    Ref<X_Asset> ExchangeItem;
    Ref<ActionNote_TradeMenu> ActionNote;
};

}  // namespace tavrik
