#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Shows its scene for a moment, and then replaces it with the bootstrap scene.
class SplashScreenCustom : public Component {
public:
    static void Describe(Fields<SplashScreenCustom>& fields);

    float delaytoLoad = 3;  ///< In seconds.

private:
    void OnFirstFrame() override;
    Task<> MoveOn();
};

}  // namespace tavrik
