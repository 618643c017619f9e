#pragma once

#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/editor/properties/pages/choice_buttons.h"
#include "ui/editor/properties/property_undo.h"

namespace tavrik {

class TavrikStudioIconSelectGroup;

enum class ContextItemsType { Controls, Skins, Team };

namespace ContextMenuLocalizationKeyLookup {
/// By ContextItemsType.
inline constexpr const char* LocaLookUp[] = {"Controls", "Skin", "Team"};
}  // namespace ContextMenuLocalizationKeyLookup

/// A page that sets one property of the selected asset by a row of buttons.
class ChoicePage : public Component {
public:
    /// Offers the selected asset's choices and marks its own, if the page shows.
    void UpdateMenu();

protected:
    virtual void ShowChoices(X_Asset& asset) = 0;
    /// A page whose choices show elsewhere too is kept up while it is hidden.
    virtual bool UpdatesWhileHidden() const { return false; }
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

/// What a character does by itself. One that cannot move can only stand guard. In Studio each button is an icon of
/// a group below the page, and the chosen one is the group's.
class MenuBehaviours : public ChoicePage {
public:
    static void Describe(Fields<MenuBehaviours>& fields);

    void SetBehaviour(const BehaviourButton& button);

private:
    void ShowChoices(X_Asset& asset) override;
    void TryShowAsSelectedDesktop(BehaviourButton& button, bool selected);

    Ref<TextLabel> descriptionText;
};

/// The side that an asset is on, among as many as the game's mode has. In Studio the sides are icons of `iconGroup`,
/// and each side marked is told by `onTeamChanged` with its place in the row.
class MenuTeam : public ChoicePage {
public:
    static void Describe(Fields<MenuTeam>& fields);

    Event<int> onTeamChanged;

    void SetTeam(const FactionButton& button);
    /// The first side offered of that faction, or null.
    FactionButton* GetFactionButton(Faction faction) const;

private:
    void ShowChoices(X_Asset& asset) override;
    bool UpdatesWhileHidden() const override;
    bool UsesIcons() const;
    Ref<FactionButton> AddTeamIcon();
    void UpdateButtonsStates(FactionButton& button);

    Ref<FactionButton> teamButtonTemplate;
    Ref<TavrikStudioIconSelectGroup> iconGroup;
    ChoicePool<FactionButton> teamButtons;
};

/// Studio's behaviour section, whose icons are made ready as it wakes.
class BehaviorPanelController : public Component {
public:
    static void Describe(Fields<BehaviorPanelController>& fields);

private:
    void OnWake() override;

    Ref<TavrikStudioIconSelectGroup> behaviorSelectGroup;
};

}  // namespace tavrik
