/*
 * Declares the health bar settings together with their default values. Each kind of owner has a
 * fill, a back and a margin colour, while only the default and the two defendable kinds have a
 * display scale of their own.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// The colours and sizes of health bars, by whose they are. The app's own is config/healthbar.
class HealthbarConfig : public ConfigAsset {
public:
    static void Describe(Fields<HealthbarConfig>& fields);
    static const HealthbarConfig& Instance();

    float AnimationSpeed = 5;
    float DefaultDisplayScale = 1;
    Color DefaultColor = Color::From({235, 25, 0});
    Color DefaultBackColor = Color::From({96, 7, 0});
    Color DefaultMarginColor = Color::Clear;
    Color TeammateColor = Color::From({0, 231, 191});
    Color TeammateBackColor = Color::From({1, 76, 62});
    Color TeammateMarginColor = Color::Clear;
    Color NeutralColor = Color::From({255, 235, 4});
    // Braces take fractions where From takes values up to 255: 0.75 here corresponds to about 191.
    Color NeutralBackColor{0.75f, 0.691f, 0.012f};
    Color NeutralMarginColor = Color::Clear;
    Color DefendableTeammateColor = Color::From({58, 211, 62});
    Color DefendableTeammateBackColor = Color::From({26, 96, 26});
    Color DefendableTeammateMarginColor{0.4f, 0.4f, 0.4f};
    // Twice the default scale of 1, while the enemy counterpart below is one and a half times as
    // large.
    float DefendableTeammateDisplayScale = 2;
    Color DefendableEnemyColor = Color::From({235, 25, 0});
    Color DefendableEnemyBackColor = Color::From({96, 7, 0});
    Color DefendableEnemyMarginColor{0.4f, 0.4f, 0.4f};
    float DefendableEnemyDisplayScale = 1.5f;
};

}  // namespace tavrik
