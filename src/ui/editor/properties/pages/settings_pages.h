#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class TextLabel;

/// A page of widgets and groups. It shows them all when it opens, and those that do not apply hide themselves.
class MenuStats : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The selected asset's name, description and picture.
class MenuInfo : public Component {
public:
    static void Describe(Fields<MenuInfo>& fields);

private:
    void OnEnable() override;

    Ref<TextLabel> title;
    Ref<TextLabel> description;
    Ref<Image> thumbnail;
};

/// The page that says whether players' progress is saved.
class Menu_SaveGameMode : public Component, public IInit {
public:
    static void Describe(Fields<Menu_SaveGameMode>& fields);

    /// Then the creator has no say, since what players buy must be kept.
    static bool HasPremiumContent();

    void Init() override { IsInit = true; }

private:
    void OnEnable() override;

    Ref<SceneObject> premiumContentHintContainer;
};

/// The page that says whether teammates hurt each other.
class Menu_FriendlyFireMode : public Component, public IInit {
public:
    void Init() override { IsInit = true; }

private:
    void OnEnable() override { Init(); }
};

}  // namespace tavrik
