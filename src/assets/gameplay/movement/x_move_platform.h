#pragma once

#include <set>

#include "assets/gameplay/movement/x_move.h"
#include "engine/math/quaternion.h"

namespace tavrik {

/// Moves an asset to and fro along its own right and up axes while a game runs.
class X_Move_Platform : public X_Move,
                        public IFixedUpdate,
                        public ISubstateChange,
                        public ITriggerEnter,
                        public ITriggerStay,
                        public ITriggerExit,
                        public IStartGame,
                        public IRestoreSnapshot {
public:
    static void Describe(Fields<X_Move_Platform>& fields);

    // The template's. A movement that it switches on cannot be switched off.
    int InitialMovingDistanceHorizontal = 10;
    int InitialMovingDistanceVertical = 10;
    int InitialHorizontalSpeed = 2;
    int InitialVerticalSpeed = 2;
    bool InitialIsHorizontalMovementEnabled = false;
    bool InitialIsVerticalMovementEnabled = false;

    // The creator's. After changing a switch, call SubscribeToUpdatesIfNecessary.
    bool CustomIsHorizontalMovementEnabled = false;
    bool CustomIsVerticalMovementEnabled = false;
    std::optional<int> CustomMovingDistanceHorizontal;
    std::optional<int> CustomMovingDistanceVertical;
    std::optional<float> CustomHorizontalSpeed;
    std::optional<float> CustomVerticalSpeed;

    int MovingDistanceHorizontal() const;
    int MovingDistanceVertical() const;
    float HorizontalSpeed() const;
    float VerticalSpeed() const;
    bool IsHorizontalMovementEnabled() const;
    bool IsVerticalMovementEnabled() const;
    bool IsDriven() const override { return IsHorizontalMovementEnabled() || IsVerticalMovementEnabled(); }

    void Init() override;
    /// Takes its present pose as the start.
    void ResetProperties();
    /// A platform that stands still is not updated at all.
    void SubscribeToUpdatesIfNecessary();

    /// Moves once in a step, however often it is called, so that a rider can have it move first.
    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void TriggerEnter(Collider& other) override;
    /// For a passenger that was on board before the run began.
    void TriggerStay(Collider& other) override { TriggerEnter(other); }
    void TriggerExit(Collider& other) override;
    void OnStartGame() override { isMoving = true; }
    void OnEndGame() override { isMoving = false; }
    void OnRestoreSnapshot() override;
    void Recycle() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void OnEnable() override;
    bool UpdateMovement();

    // Kept for the play save alone.
    float currentDistanceHorizontal = 0;
    float currentDistanceVertical = 0;
    bool isMovingForwardHorizontal = true;
    bool isMovingForwardVertical = true;

    bool isMoving = false;
    Vector3 startPosition;
    Quaternion startRotation;
    double movementTime = 0;
    double lastStepTime = -1;
    std::set<Ref<SceneObject>> passengers;  ///< Loose objects; a character follows by its ground detector.
};

}  // namespace tavrik
