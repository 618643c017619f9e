#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class X_Asset;

/// The blob under the player, which shows where a jump will land.
class DropShadow : public Component {
public:
    static void Describe(Fields<DropShadow>& fields);

    void ApplyToAsset(X_Asset* newAsset);
    void Disable();
    void SetProjectorEnabled(bool enabled);
    void SetBlobShadowSize();

private:
    void LateUpdate() override;

    Ref<X_Asset> asset;
};

}  // namespace tavrik
