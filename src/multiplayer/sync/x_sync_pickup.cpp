/*
 * Repeats pickups on the other clients and carries out trades through the master. PickedUp and
 * GetPickedUp send to the others only, so the calling client applies the change itself. In a trade
 * the master adds a copy of the offered asset, waits for the copy's networking, and then calls
 * RpcExchangePickup through the copy, so that every client hands over the copy and not the offer.
 * InitialSync brings a joining player up to date.
 */
#include "multiplayer/sync/x_sync_pickup.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "core/diagnostics/logging.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/play_savegame_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Pickup);

namespace {

const RemoteCalls pickupCalls{
    {"RpcPickedUp", &X_Sync_Pickup::RpcPickedUp, SentBy::Anyone, IfEarly::Drop},
    {"RpcGetPickedUp", &X_Sync_Pickup::RpcGetPickedUp, SentBy::Anyone, IfEarly::Drop},
    {"RpcExchangeUnlocked", &X_Sync_Pickup::RpcExchangeUnlocked},
    {"RpcExchangePickup", &X_Sync_Pickup::RpcExchangePickup, SentBy::Master},
    {"RpcInitialIsPickedUp", &X_Sync_Pickup::RpcInitialIsPickedUp, SentBy::Master},
};

}  // namespace

bool X_Sync_Pickup::IsNeededOnAsset(X_Asset& asset) {
    return asset.GetPickedUp.IsAlive();
}

// After a null result the asset has been removed from this client, so callers must not touch it
// any more.
Ref<X_FactionAsset> X_Sync_Pickup::FindPickerOrVanish(int pickerID) {
    const Ref<X_FactionAsset> picker = X_Assets::GetFactionAssetById(pickerID);
    if (!picker) {
        Logging::LogError(Format("PICKUP RPC DIDNT FIND PICKER OR PICKUP!!! ASSET: {0}-{1}, PICKERID: {2}", asset->Name,
                                 asset->id, pickerID));
        X_Assets::RemoveAsset(asset, false);
    }
    return picker;
}

void X_Sync_Pickup::PickedUp(X_Asset* picker) {
    Rpc("RpcPickedUp", RpcTarget::Others, picker->id);
}

void X_Sync_Pickup::RpcPickedUp(int pickerID) {
    if (const Ref<X_FactionAsset> picker = FindPickerOrVanish(pickerID)) {
        asset->GetPickedUp->PickUp(picker);
    }
}

void X_Sync_Pickup::GetPickedUp(X_Asset* picker) {
    Rpc("RpcGetPickedUp", RpcTarget::Others, picker->id);
}

void X_Sync_Pickup::RpcGetPickedUp(int pickerID) {
    if (const Ref<X_FactionAsset> picker = FindPickerOrVanish(pickerID)) {
        asset->GetPickedUp->GetPickedUp(picker);
    }
}

void X_Sync_Pickup::ExchangeUnlocked(X_Asset* picker, int pickupId) {
    Rpc("RpcExchangeUnlocked", RpcTarget::MasterClient, picker->id, pickupId);
}

Task<> X_Sync_Pickup::RpcExchangeUnlocked(int pickerID, int pickupId) {
    const Ref<X_FactionAsset> trader = X_Assets::GetFactionAssetById(pickerID);
    // The trader may be gone by the time the request arrives; then no copy is made.
    if (!trader || !RoomClient::IsMasterClient()) {
        co_return;
    }
    const Ref<X_Asset> copy = X_Assets::AddAsset(asset, trader->Anatomy->bodyCenter->Position(), asset->slug, false,
                                                 X_Assets::NoId, pickupId);
    if (!copy) {
        co_return;
    }
    X_GetPickedUp& traded = *copy->GetPickedUp;
    // Read before the premium properties are cleared two lines below, or each trade would look
    // unpaid.
    const bool isBought = traded.PremiumExchangeProperties && traded.PremiumExchangeProperties->IsActive();
    traded.NewPickupExchangeProperties = std::make_shared<NewExchangeProperties>();
    traded.PremiumExchangeProperties = nullptr;

    // The copy can disappear during the wait. The reference then turns empty, which ends the wait,
    // and it is tested again before use. For the same reason traded must not be used after this
    // point.
    co_await Until([copy] { return !copy || copy->Networking; });
    if (copy) {
        copy->Networking->Rpc("RpcExchangePickup", RpcTarget::All, pickerID, isBought);
    }
}

void X_Sync_Pickup::RpcExchangePickup(int pickerID, bool isBought) {
    if (const Ref<X_FactionAsset> trader = X_Assets::GetFactionAssetById(pickerID)) {
        // A weapon paid for in coins belongs to the trader's own play save, not to the master's.
        if (isBought && trader->Networking && trader->Networking->IsMine) {
            PlaySavegameController::AddPurchasedItemToSaveGame(asset, PremiumAssetType::Weapon);
        }
        asset->GetPickedUp->ExchangePickUp(trader);
    }
}

void X_Sync_Pickup::InitialSync(RoomPlayer player) {
    const X_GetPickedUp& pickup = *asset->GetPickedUp;
    // A spawned asset is sent even if nobody holds it, because the receiver also needs
    // IsInventoryAsset.
    if (pickup.IsPicked || asset->IsSpawned) {
        Rpc("RpcInitialIsPickedUp", player, pickup.PickerId, pickup.IsInventoryAsset);
    }
}

Task<> X_Sync_Pickup::RpcInitialIsPickedUp(int pickerId, bool isInventoryAsset) {
    constexpr float PatienceSeconds = 2;
    // Set before the search, so it holds even when there is no picker or none is found.
    asset->GetPickedUp->IsInventoryAsset = isInventoryAsset;
    // On a joining client the picker may turn up later than this call, so it is looked for once a
    // frame for about 2 s; at 0.02 s a frame that makes roughly 100 tries. With NoPicker the loop
    // does not run at all. When time runs out, the asset stays unpicked here.
    for (float waited = 0; pickerId != X_GetPickedUp::NoPicker && waited <= PatienceSeconds;
         waited += Clock::DeltaTime()) {
        if (const Ref<X_Asset> picker = X_Asset_Networking::FindLiveOrPooled(pickerId)) {
            asset->GetPickedUp->GetPickedUp(picker);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace tavrik
