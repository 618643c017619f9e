#pragma once

#include <set>

#include "assets/model/x_asset.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

class ActionNote;

/// On a portal's trigger object: reports the local player's character.
class X_TeleportTrigger : public Component, public TriggerListener {
public:
    Ref<X_Teleporter> Teleporter;

private:
    void OnOverlapBegan(Collider& other) override;
};

/// One of two portals, which are a composite's parent and child. Both are locked or open alike.
class X_Teleporter : public X_Asset, public ILockable {
public:
    static void Describe(Fields<X_Teleporter>& fields);

    static constexpr const char* IsAssetLockedKey = "IsLocked";

    ExchangeProperties UnlockExchangeProperties;  ///< Of older savegames.
    Ref<ActionNote> UnlockActionNote;

    void Init() override;
    Ref<X_Teleporter> SisterPortal() const;
    bool IsSharedUnlock() const { return UnlockExchangeProperties.exchangeForAllPlayers; }
    void NotifyPlayerEnter(X_CharacterAsset& character);
    /// Brings the character here.
    void NotifyTeleport(X_CharacterAsset& character);
    /// Takes over the sister's lock.
    void Sync();

    bool IsLockable() const override;
    void Lock() override;
    void Unlock() override;
    bool GetLock() const override { return isLocked; }
    std::shared_ptr<Texture> GetIcon() const override { return icon; }
    std::string UnlockTipLocaKey() const override { return "Unlock this portal?"; }

    void OnRestoreSnapshot() override;
    void OnRemove() override;
    void Recycle() override;
    void OnPlaySave(tavrik::PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const tavrik::PlaySavegameAsset& saveAsset) override;

private:
    void Update() override;
    void SetLocked(bool locked);

    Ref<tavrik::Transform> rotatingCircle;
    Ref<X_TeleportTrigger> teleportTrigger;
    std::set<Ref<X_CharacterAsset>> currentLockedPlayers;  ///< Arrivals that have not stepped away yet.
    bool isLocked = false;
};

}  // namespace tavrik
