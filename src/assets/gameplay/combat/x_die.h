#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Turns an empty health bar, or a fall out of the world, into a death, and that into a respawn or the asset's end.
/// The owner decides; its calls through X_Sync_Health make every client run Die, Respawn and DiedAndFailed.
class X_Die : public X_Power,
              public IRestoreSnapshot,
              public IUpdate,
              public ICustomizableValues,
              public IRecycle,
              public IPlaySave {
public:
    static void Describe(Fields<X_Die>& fields);

    static constexpr float RespawnWaitTime = 2.5f;
    static constexpr float DespawnTimeMovable = 5;
    static constexpr float DespawnTimeStatic = 0;

    int getPoinzOnDead = 100;  ///< The template's points; see GetPoinzOnDead.
    std::optional<int> CustomGetPoinzOnDead;
    bool IsDead = false;

    /// The points that the killer earns.
    int GetPoinzOnDead() const { return CustomGetPoinzOnDead.value_or(getPoinzOnDead); }
    float GetDespawnTime() const;
    bool HasCurrentAdditionalLives() const;

    virtual void Die(X_Asset* killer, bool syncOverNetwork);
    /// Spends a life, and brings the asset back at its start or at the player's savepoint.
    void Respawn();
    /// The final death.
    void DiedAndFailed(int killerId);
    void SetAlive();

    /// Lays its frames aside while the asset is alive and still, as a parked car is, or takes them up again. A death
    /// that comes without a hit reaches the asset's OnDead first; hits and moves are for the caller to answer.
    void SetResting(bool resting);

    void UpdateMe() override;
    void OnRestoreSnapshot() override;
    void Recycle() override { CustomGetPoinzOnDead.reset(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override;

    void UpdateRegistration();
    void CheckDeath();
    void Despawn();
    void Reward(X_Asset* killer);
    void RespawnOrFail(X_Asset* killer);
    Task<> RespawnRoutine();
    Task<> FailureRoutine();

    float despawnTime = 0;  ///< Until a dead asset starts to sink; negative while it sinks.
    TaskHandle aftermath;   ///< The wait for the respawn or the failure.
};

}  // namespace tavrik
