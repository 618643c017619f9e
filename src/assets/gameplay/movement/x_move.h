#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// The base of whatever moves under its own drive. It owns the asset's speed.
class X_Move : public X_Power, public IRecycle, public IUpdate, public ICustomizableValues, public IPlaySave {
public:
    static void Describe(Fields<X_Move>& fields);

    float MovementSpeed = 0;  ///< With buffs; worked out every frame of a running game.
    Vector3 CurrentMovement;  ///< A character's velocity, or else the last displacement.
    std::optional<float> CustomMovementSpeed;

    float InitialMovementSpeed() const { return movementSpeed; }
    Vector3 CurrentMovementXZ() const { return {CurrentMovement.x, 0, CurrentMovement.z}; }

    /// False for a prop that the creator has not set moving.
    virtual bool IsDriven() const { return true; }

    void Init() override;
    virtual void Move(Vector3 MoveDirection, float speedMultiplier);
    /// A stick's position, as the active camera sees it.
    virtual void MoveWithInput(Vector2 RawInput, float speedMultiplier);
    virtual void Stand() {}

    void UpdateMe() override;
    void Recycle() override { CustomMovementSpeed.reset(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

protected:
    float movementSpeed = 1;
};

}  // namespace tavrik
