#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class TextLabel;
class X_Asset;

/// The name above an asset. It faces the camera, and has the same size whatever the asset's.
class PlayerNameCanvas : public Component {
public:
    static void Describe(Fields<PlayerNameCanvas>& fields);

    Ref<X_Asset> Asset;
    Color textColorAlly = Color::White;
    Color textColorEnemy{0.93f, 0.1f, 0.1f, 1};
    float textDistanceFromHead = 0.63f;

private:
    void OnFirstFrame() override;
    void Update() override;
    void LateUpdate() override;

    void Refresh();

    Ref<TextLabel> playerName;
    bool isPlayerNameSet = false;
    float time = 0;  ///< Seconds since the last refresh.
};

}  // namespace tavrik
