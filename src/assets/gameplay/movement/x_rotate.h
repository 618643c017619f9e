#pragma once

#include <map>
#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class PhysicsBody;

enum class LocalRotateAxis { X, Y, Z };

/// The settings of a constant rotation.
class X_Rotate : public X_Power, public IRecycle, public ICustomizableValues {
public:
    static void Describe(Fields<X_Rotate>& fields);

    bool isRotationEnabled = false;
    bool isRotatingClockwise = true;
    LocalRotateAxis localRotateAxis = LocalRotateAxis::Y;
    std::optional<int> CustomRotationSpeed;  ///< Degrees a second.

    int InitialRotationSpeed() const { return rotationSpeed; }
    /// With buffs.
    int CurrentRotationSpeed() const;
    int CustomRotationAxisIndex() const { return static_cast<int>(localRotateAxis); }
    /// Nothing changes without a value.
    void SetCustomRotationAxisIndex(std::optional<int> index);
    /// In the world.
    Vector3 GetLocalRotateAxis() const;

    void Init() override;
    void Recycle() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

private:
    struct Switches {
        bool isEnabled = false;
        bool isClockwise = true;
        LocalRotateAxis axis = LocalRotateAxis::Y;
    };

    int rotationSpeed = 10;
    Switches initial;  ///< The template's.
};

/// Turns its asset while a game runs, and the bodies that stand on it.
class X_Rotate_Platform : public X_Rotate,
                          public IFixedUpdate,
                          public ISubstateChange,
                          public ITriggerEnter,
                          public ITriggerStay,
                          public ITriggerExit,
                          public IStartGame,
                          public IRestoreSnapshot,
                          public IPlaySave {
public:
    void Init() override;
    /// A platform that stands still is not updated at all. Call this after switching it during a game.
    void SubscribeToUpdatesIfNecessary();

    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void TriggerEnter(Collider& other) override;
    /// For a passenger that was on board before the run began.
    void TriggerStay(Collider& other) override { TriggerEnter(other); }
    void TriggerExit(Collider& other) override;
    void OnStartGame() override;
    void OnEndGame() override { isRotating = false; }
    void OnRestoreSnapshot() override;
    void Recycle() override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override { SubscribeToUpdatesIfNecessary(); }
    void CarryPassengers(Vector3 axis, float degrees);

    std::map<Ref<PhysicsBody>, float> passengersAndTime;  ///< How fully each is carried, from 0 to 1.
    float currentRotation = 0;
    bool isRotating = false;
    bool hasDeck = false;
};

}  // namespace tavrik
