#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;
class X_Asset;

/// An asset's health, with a white bar that lags behind to show what was just lost.
class HealthBar : public Component {
public:
    static void Describe(Fields<HealthBar>& fields);

    Ref<X_Asset> HealthAsset;

    void Initialization(X_Asset* asset);
    void SetActive(bool active);
    void SetFillValues(bool ease);

private:
    void LateUpdate() override;

    Ref<Image> whiteBar;
    Ref<Image> healthImage;
    Ref<TextLabel> hpText;
    float lastHitPoints = -1;
};

}  // namespace tavrik
