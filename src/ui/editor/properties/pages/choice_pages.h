#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphics/sprite.h"
#include "ui/editor/properties/pages/choice_buttons.h"
#include "ui/editor/properties/property_undo.h"

namespace tavrik {

enum class ContextItemsType { Controls, Skins, Team };

namespace ContextMenuLocalizationKeyLookup {
/// By ContextItemsType.
inline constexpr const char* LocaLookUp[] = {"Controls", "Skin", "Team"};
}  // namespace ContextMenuLocalizationKeyLookup

/// A page that sets one property of the selected asset by a row of buttons.
// TODO(studio): mark the choice through the page's TavrikStudioIconSelectGroup, and raise MenuTeam's onTeamChanged.
class ChoicePage : public Component {
public:
    /// Offers the selected asset's choices and marks its own, if the page shows.
    void UpdateMenu();

protected:
    virtual void ShowChoices(X_Asset& asset) = 0;
    /// Shows the change that was just made to the asset, and gives the undo that takes it back.
    std::function<void()> Changed(const X_Asset& asset, AssetAction undo);

private:
    void OnEnable() override { UpdateMenu(); }
};

/// How a playable asset is steered and seen.
class MenuControls : public ChoicePage {
public:
    struct SchemeIcon {
        static void Describe(Fields<SchemeIcon>& fields);

        std::string slug;
        Sprite icon;
    };

    static void Describe(Fields<MenuControls>& fields);

    void SetControls(const ControlsButton& button);

private:
    void ShowChoices(X_Asset& asset) override;

    Ref<ControlsButton> controlsButtonTemplate;
    std::vector<SchemeIcon> icons;
    ChoicePool<ControlsButton> controlsButtons;
};

class MenuSkins : public ChoicePage {
public:
    static void Describe(Fields<MenuSkins>& fields);

    void SetSkin(const SkinsButton& button);

private:
    void ShowChoices(X_Asset& asset) override;

    Ref<SkinsButton> skinsButton;  ///< The template.
    ChoicePool<SkinsButton> skinsButtons;
};

/// What a character does by itself. One that cannot move can only stand guard.
class MenuBehaviours : public ChoicePage {
public:
    static void Describe(Fields<MenuBehaviours>& fields);

    void SetBehaviour(const BehaviourButton& button);

private:
    void ShowChoices(X_Asset& asset) override;

    Ref<TextLabel> descriptionText;
};

/// The side that an asset is on, among as many as the game's mode has.
class MenuTeam : public ChoicePage {
public:
    static void Describe(Fields<MenuTeam>& fields);

    void SetTeam(const FactionButton& button);

private:
    void ShowChoices(X_Asset& asset) override;

    Ref<FactionButton> teamButtonTemplate;
    ChoicePool<FactionButton> teamButtons;
};

}  // namespace tavrik
