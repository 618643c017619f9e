#pragma once

#include <optional>

#include "core/facades/tavrik_object_registry.h"
#include "engine/scene/component.h"
#include "savegames/records/savepoint_data.h"

namespace tavrik {

/// The rules that several powers share: points, the savepoint, and the checks that end a game once the last win element
/// of a kind is used up.
class GameMechanics : public Component {
public:
    static inline std::optional<SavepointData> CurrentSavepoint;
    static inline Event<int> OnPointsReceived;

    static void AddPlayerScore(int amount) { PointsReceived(amount); }
    /// Also shows the points, those of one frame as one number.
    static void AddPlayerScoreWhenPassed(int amount);
    static void PointsReceived(int amount);

    static void RegisterSavepoint(const SavepointData& savePoint);
    static void ClearSavepoint() { CurrentSavepoint.reset(); }

    static bool HasMoreWinWhenDefendedOfFaction(Faction faction);
    /// These two wait a moment, so that the element that asks has left the registry. `winFail` is true for a victory.
    template <class Power>
    static void CheckMoreAssetsWithPowerBeforeWinFail(bool winFail) {
        instance->EndWhenNoneIsLeft(PowerTest::For<Power>(), winFail);
    }
    static void CheckMoreAssetsNotPassedYetBeforeWinFail(bool winFail) { instance->EndWhenAllArePassed(winFail); }

private:
    void OnWake() override { instance = this; }
    void Update() override;

    Task<> EndWhenNoneIsLeft(PowerTest test, bool winFail);
    Task<> EndWhenAllArePassed(bool winFail);

    static inline Ref<GameMechanics> instance;
    static inline int poinzInCurrentFrame = 0;
};

}  // namespace tavrik
