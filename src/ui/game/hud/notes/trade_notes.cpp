/*
 * Carries a trade from a note to the networked object it concerns. Buy opens the trade menu and
 * hands it this note, and once the price is paid OnUnlockedItem passes the unlock on to the
 * pickup, door and portal parts of the asset's networking, whichever exist.
 */
#include "ui/game/hud/notes/trade_notes.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/props/x_teleporter.h"
#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_door.h"
#include "multiplayer/sync/x_sync_pickup.h"
#include "multiplayer/sync/x_sync_portal.h"
#include "savegames/records/trade_properties.h"
#include "ui/game/trade/tradable_menu.h"

namespace tavrik {

TAVRIK_REGISTER(ActionNote_TradeMenu);

void ActionNote_TradeMenu::Describe(Fields<ActionNote_TradeMenu>& fields) {
    fields.Base<ActionNote>();
    fields.Method("Buy", &ActionNote_TradeMenu::Buy);
}

TAVRIK_REGISTER(ActionNoteUnlockTradeMenu);

bool ActionNote_TradeMenu::IsOffered() {
    return LivingPlayerCharacter() && Asset->GetTradableProperties();
}

// Narrows the base test to assets that can be locked and have a lock now.
bool ActionNoteUnlockTradeMenu::IsOffered() {
    return ActionNote_TradeMenu::IsOffered() && Asset->Lockable && Asset->Lockable->IsLockable() &&
           Asset->Lockable->GetLock();
}

void ActionNote_TradeMenu::Buy() {
    TradableMenu::Open(Asset.Get(), this);
}

void ActionNote_TradeMenu::OnUnlockedItem() {
    // While the player rides, it is the rider who unlocks.
    X_Asset* unlocker = X_Assets::CurrentPlayerAsset ? &Combatant::RiderOrSelf(*X_Assets::CurrentPlayerAsset) : nullptr;
    // A portal without networking of its own takes over its sister's and keeps it. This has to
    // come before the dereference below.
    if (!Asset->Networking && Asset->Portal && Asset->Portal->SisterPortal()) {
        Asset->Networking = Asset->Portal->SisterPortal()->Networking;
    }
    const X_Asset_Networking& networking = *Asset->Networking;
    if (networking.Pickup) {
        networking.Pickup->ExchangeUnlocked(unlocker, Asset->id);
    }
    // Stays false when the asset has no Lockable or no LockableProperties.
    const bool isForAll = Asset->Lockable && Asset->Lockable->LockableProperties &&
                          Asset->Lockable->LockableProperties->ExchangeForAllPlayers();
    if (networking.Door) {
        networking.Door->UnlockDoor(unlocker, isForAll, X_Assets::NoId);
    }
    if (networking.Portal) {
        networking.Portal->UnlockPortal(unlocker, isForAll, X_Assets::NoId);
    }
}

}  // namespace tavrik
