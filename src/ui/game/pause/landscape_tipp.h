#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Suggests turning the phone sideways, on the first few occasions and only until it has been.
class LandscapeTipp : public Component {
public:
    static void Describe(Fields<LandscapeTipp>& fields);

    static constexpr const char* ShownCountKey = "LandscapeTipsShown";

    void EnablePanel(bool enable);
    void OnChangedToLandscape();
    void TipHasBeenShown();

private:
    void OnWake() override;
    void Update() override;
    Task<> ShowTip();

    Ref<SceneObject> panel;
    bool didSwitchToLandscape = false;
    TaskHandle routine;
};

}  // namespace tavrik
