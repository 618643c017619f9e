#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

/// A row with a heart for each extra life of the player.
class LifeBar : public Component {
public:
    static void Describe(Fields<LifeBar>& fields);

private:
    void OnFirstFrame() override;
    void Update() override;

    Ref<SceneObject> heart1;
    std::vector<Ref<SceneObject>> hearts;
};

}  // namespace tavrik
