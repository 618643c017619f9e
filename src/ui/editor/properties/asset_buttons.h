#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class Image;
class X_FactionAsset;
class X_GetPickedUp;

/// Opens the price of a pickup: in items and points, or in coins for a premium one.
class ExchangeMenuButton : public Component {
public:
    static void Describe(Fields<ExchangeMenuButton>& fields);

    /// It hides for null, and for a pickup that wins the game.
    void ChangeItem(const X_GetPickedUp* pickup);

private:
    void OnButtonClicked();

    Ref<Image> icon;
    Sprite defaultExchangeIcon;
    Sprite premiumExchangeIcon;
    Ref<SceneObject> itemExchangePanel;
    Ref<SceneObject> premiumExchangePanel;
    Ref<SceneObject> uiTarget;
};

/// Lets players be the selected asset, or no longer.
class PlayableButton : public Component {
public:
    static void Describe(Fields<PlayableButton>& fields);

    /// Null unless the selected asset is one.
    static X_FactionAsset* GetSelectedFractionAsset();
    static bool IsPlayable(const X_FactionAsset* asset);
    /// An asset that becomes playable is also the one that a test play starts with.
    static void SetPlayable(X_FactionAsset& asset, bool playable);

private:
    void LateUpdate() override;
    void TogglePlayable();

    Ref<Image> image;
    Color enabledColor;
    Color disabledColor;
};

/// Switches snapping for the whole editor. It shows for an asset that can snap.
class SnappingButton : public Component {
public:
    static void Describe(Fields<SnappingButton>& fields);

    void Refresh();

private:
    void ToggleSnapping();
    void SetButtonEnabled(bool isOn);

    Ref<Image> image;
    Sprite imageEnabled;
    Sprite imageDisabled;
};

}  // namespace tavrik
