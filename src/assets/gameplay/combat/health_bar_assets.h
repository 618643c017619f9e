#pragma once

#include "engine/math/color.h"
#include "engine/render/in_step_with_picture.h"
#include "engine/scene/component.h"

namespace tavrik {

class CanvasGroup;
class HealthBar;
class Image;
class X_Asset;

/// Makes the health bar on its object float over an asset for a moment, in the colours of how that stands to the
/// player, with a heart for each extra life.
class HealthBarAssets : public Component {
public:
    static void Describe(Fields<HealthBarAssets>& fields);

    void Initialization(X_Asset* newAsset);
    void ChangeAsset(X_Asset* newAsset);
    void NotifyPlayerChange(bool forceCurrentPlayer);
    /// The player's own asset shows none.
    void DisplayHealth();
    /// It lingers for a moment, and then shrinks away.
    void StopDisplaying();

private:
    void LateUpdate() override;

    void SetColors(Color fill, Color behind, Color frame);
    void Draw();
    void Place();

    Ref<HealthBar> bar;
    Ref<Image> healthImage;
    Ref<Image> back;  ///< Its border is the frame.
    Ref<SceneObject> heart1;
    Ref<CanvasGroup> group;

    Ref<X_Asset> asset;
    std::vector<Ref<SceneObject>> hearts;
    bool isCurrentPlayerAsset = false;
    float displayTime = 0;  ///< Until it starts to shrink.
    float displayScale = 1;
    float height = 0;  ///< Its scale along y.
    InStepWithPicture<Vector3> headOnScreen;
};

}  // namespace tavrik
