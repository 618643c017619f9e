#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Renderer;
class X_Asset;

/// The line and the dot that show what a dragged asset hangs over, and the search for the height at which it rests.
class HeightLine : public Component {
public:
    static void Describe(Fields<HeightLine>& fields);

    static void Initialization();
    /// Null hides the marker.
    static void SetAsset(X_Asset* newAsset);
    static void ResetAsset() { SetAsset(nullptr); }

    /// The nearest height at which the asset, where it is, stands on the ground or on another asset.
    static float FindHoverDragHeight(X_Asset& asset);
    /// The height of its top.
    static float FindHeight(X_Asset& asset);

    void OnRemove();

private:
    void LateUpdate() override;
    void ShowMarker(bool show);

    static inline Ref<HeightLine> instance;

    Ref<Transform> heightLine;
    Ref<Renderer> heightRenderer;
    Ref<Renderer> helperDot;
    Ref<X_Asset> asset;
    float intesectionForgiveness = 0.25f;  ///< By this much, assets may overlap sideways without being stacked.
};

}  // namespace tavrik
