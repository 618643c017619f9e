#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Lets an asset jump off the ground, or upwards under water.
class X_Jump : public X_Power, public IRecycle, public IUpdate, public ICustomizableValues, public IPlaySave {
public:
    static void Describe(Fields<X_Jump>& fields);

    /// How long a take-off lasts, and the least time between two.
    static constexpr float DURATION = 0.25f;

    std::optional<float> CustomJumpPower;

    float InitialJumpPower() const { return jumpPower; }
    /// With buffs.
    float JumpPower() const;
    bool IsJumping() const { return jumpTime < DURATION; }
    /// False when it cannot jump now.
    bool StartJump();

    void UpdateMe() override;
    void Recycle() override { CustomJumpPower.reset(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void Announce();

    float jumpPower = 7;
    float jumpTime = 0;
};

}  // namespace tavrik
