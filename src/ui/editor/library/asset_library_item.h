#pragma once

#include <memory>

#include "catalogue/elements/game_element.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class IAssetsRepository;
class ISelectAssetAction;
class Image;
class RichTranslationText;
class Texture;

/// A tile of a library panel: one asset of the catalogue, which a tap ticks or unticks.
class AssetLibraryItem : public Component {
public:
    static void Describe(Fields<AssetLibraryItem>& fields);

    tavrik::GameElement GameElement;
    bool InUse = false;  ///< It is not waiting in the panel's pool.
    bool IsOn = false;

    /// It starts ticked when the repository, which may be null, holds the asset.
    virtual void Initialize(const tavrik::GameElement& element, std::shared_ptr<ISelectAssetAction> action,
                            const IAssetsRepository* repository, bool loadIcon);
    /// A picture of an asset that it no longer shows is ignored.
    virtual void SetIconTextureCallback(std::shared_ptr<Texture> texture, const std::string& slug);
    virtual void OnSelect() { ShowTick(true); }
    virtual void OnDeselect() { ShowTick(false); }

    void Toggle();
    void Collect();
    void Release();
    void HideThumbnail();
    void UpdateUiLockState();

protected:
    void OnWake() override;

    Ref<Button> button;
    Ref<Image> icon;

private:
    void ShowTick(bool isOn);
    Task<> LoadIcon(std::string slug);

    Ref<RichTranslationText> elementName;
    Ref<Image> engineOwnIcon;
    Ref<Image> premiumImage;
    Ref<Image> tutorialIcon;
    Ref<SceneObject> selectedObject;
    Ref<Image> unlockByAd;
    std::shared_ptr<ISelectAssetAction> selectAssetAction;
};

}  // namespace tavrik
