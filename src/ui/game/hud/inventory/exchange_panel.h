#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;
class Texture;
struct ExchangeProperties;

/// One offer of an asset: what the player must give, what they get, and the buttons to accept.
class ExchangePanel : public Component {
public:
    static void Describe(Fields<ExchangePanel>& fields);

    virtual void SetUIElements(int requiredResources, const ExchangeProperties& properties, int playerResources,
                               std::shared_ptr<Texture> receivedItem, const std::string& itemSlugToGive);

protected:
    Ref<SceneObject> iconImage;

private:
    Ref<TextLabel> titleText;
    Ref<TextLabel> creatorHintText;
    Ref<TextLabel> resourcesText;
    Ref<SceneObject> acceptButton;
    Ref<TextLabel> acceptButtonText;
    Ref<SceneObject> premiumAcceptButton;
    Ref<TextLabel> premiumAcceptButtonText;
    Ref<Image> outputItemIcon;
    Color validColor;
    Color invalidColor;
};

/// The same for an offer whose price is an item.
class ExchangeItemPanel : public ExchangePanel {
public:
    static void Describe(Fields<ExchangeItemPanel>& fields);

    void SetUIElements(int requiredResources, const ExchangeProperties& properties, int playerResources,
                       std::shared_ptr<Texture> receivedItem, const std::string& itemSlugToGive) override;

private:
    Task<> LoadInputIcon(std::string slug);

    Ref<Image> inputItemIcon;
    std::string cachedItemSlug;
};

}  // namespace tavrik
