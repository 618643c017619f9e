#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Hides its object from someone who plays alone.
class DisableInSingleplayer : public Component {
    void OnEnable() override;
};

}  // namespace tavrik
