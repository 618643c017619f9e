/*
 * Shows the selected asset's controls, skins, behaviours or teams as buttons and applies the one
 * that is clicked. UpdateMenu hands the asset to the page's ShowChoices, which refreshes the
 * buttons and marks the current one. A click comes back to the page's setter, which keeps the old
 * value, changes the asset, and calls Changed to redraw and to build the undo. That order matters:
 * the old value is gone after the change, and the redraw reads the asset.
 */
#include "ui/editor/properties/pages/choice_pages.h"

#include <algorithm>
#include <memory>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/parts/x_skins.h"
#include "behaviours/ai/x_ai.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "savegames/undo/undo_command.h"
#include "ui/studio/studio_kit.h"

namespace tavrik {
namespace {

// The enum value is the index, so Skins, which is 1, gives "Skin". The table and the enum must
// keep the same order.
const char* LabelKeyOf(ContextItemsType type) {
    return ContextMenuLocalizationKeyLookup::LocaLookUp[static_cast<int>(type)];
}

// Null if the asset has no faction asset, or if that has no controls.
X_Controls* ControlsOf(X_Asset& asset) {
    return asset.FactionAsset ? asset.FactionAsset->Controls.Get() : nullptr;
}

X_AI* AiOf(X_Asset& asset) {
    return asset.CharacterAsset ? asset.CharacterAsset->AI.Get() : nullptr;
}

// The side is optional because the undo in SetTeam hands back the asset's former custom faction,
// which may be none.
void PutOnSide(X_Asset& asset, std::optional<Faction> side) {
    asset.Faction->SetCustomFaction(side);
    asset.Faction->UpdateSelectionCircle();
}

}  // namespace

TAVRIK_REGISTER(MenuControls);
TAVRIK_REGISTER(MenuSkins);
TAVRIK_REGISTER(MenuBehaviours);
TAVRIK_REGISTER(MenuTeam);
TAVRIK_REGISTER(BehaviorPanelController);

// Does nothing without a selection. A page skipped here because it is hidden catches up in
// OnEnable.
void ChoicePage::UpdateMenu() {
    if (SelectAndDrag::SelectedAsset && (UpdatesWhileHidden() || sceneObject->IsActiveInHierarchy())) {
        ShowChoices(*SelectAndDrag::SelectedAsset);
    }
}

// Call it once the asset is changed, since it redraws at once. It records nothing: the caller must
// pass the result on. When the undo runs, the redraw goes by whatever is selected then, which need
// not be the edited asset.
std::function<void()> ChoicePage::Changed(const X_Asset& asset, AssetAction undo) {
    UpdateMenu();
    return ForAsset(asset, [page = Ref(this), undo](X_Asset& edited) {
        undo(edited);
        page->UpdateMenu();
    });
}

void MenuControls::SchemeIcon::Describe(Fields<SchemeIcon>& fields) {
    fields.Required("slug", &SchemeIcon::slug);
    fields.Add("icon", &SchemeIcon::icon);
}

void MenuControls::Describe(Fields<MenuControls>& fields) {
    fields.Required("controlsButtonTemplate", &MenuControls::controlsButtonTemplate);
    fields.Add("icons", &MenuControls::icons);
}

void MenuControls::ShowChoices(X_Asset& asset) {
    // Runs before the early return, so an asset without controls gets an empty row and not the
    // last asset's buttons.
    controlsButtons.PoolAll();
    X_Controls* controls = ControlsOf(asset);
    if (!controls) {
        return;
    }
    // Comes before the loop, which compares each scheme with ActiveControls to find the one to
    // mark.
    controls->TrySetActiveControl();
    // A copy is sorted, which gives the row a steady order and leaves the asset's own list as it
    // is.
    std::vector<std::string> slugs = controls->AssetControlSlugs;
    std::ranges::sort(slugs);
    for (const std::string& slug : slugs) {
        const Ref<ControlsInterface> scheme = Controls::GameplayControls->AddGameplayControlsCanvas(slug);
        const auto icon = std::ranges::find(icons, slug, &SchemeIcon::slug);
        ControlsButton& button = controlsButtons.Take(controlsButtonTemplate);
        button.controls = scheme;
        button.label->SetText(Localize(scheme->Name));
        // Set on each pass, even for a slug without an icon, because a button from the pool may
        // still carry another scheme's sprite.
        button.image->sprite = icon != icons.end() ? icon->icon : controlsButtonTemplate->image->sprite;
        button.SetChosen(scheme == controls->ActiveControls);
    }
}

// Choosing the active scheme again changes nothing and records no undo.
void MenuControls::SetControls(const ControlsButton& button) {
    X_Asset& asset = *SelectAndDrag::SelectedAsset;
    const Ref<ControlsInterface> before = ControlsOf(asset)->ActiveControls;
    if (before == button.controls) {
        return;
    }
    ControlsOf(asset)->SetActiveControls(button.controls.Get());
    RecordChange(LabelKeyOf(ContextItemsType::Controls),
                 Changed(asset, [before](X_Asset& edited) { ControlsOf(edited)->SetActiveControls(before.Get()); }));
}

void MenuSkins::Describe(Fields<MenuSkins>& fields) {
    fields.Required("skinsButton", &MenuSkins::skinsButton);
}

void MenuSkins::ShowChoices(X_Asset& asset) {
    skinsButtons.PoolAll();
    // Skins is tested in the loop's condition, so an asset without skins simply gets an empty row.
    for (int index = 0; asset.Skins && index < std::ssize(asset.Skins->assetSkins); ++index) {
        SkinsButton& button = skinsButtons.Take(skinsButton);
        button.skin = index;
        button.sceneObject->name = "Skin " + ToText(index);
        // Full alpha keeps the swatch solid even if the skin's colour is translucent.
        button.image->color = asset.Skins->assetSkins[index].color.WithAlpha(1);
        button.SetChosen(index == asset.Skins->GetActiveSkinIndex());
    }
}

// The undo keeps the old skin's index: going from skin 2 to skin 0 records an undo that applies 2.
void MenuSkins::SetSkin(const SkinsButton& button) {
    X_Asset& asset = *SelectAndDrag::SelectedAsset;
    const int before = asset.Skins->GetActiveSkinIndex();
    if (before == button.skin) {
        return;
    }
    asset.Skins->ApplySkin(button.skin);
    RecordChange(LabelKeyOf(ContextItemsType::Skins),
                 Changed(asset, [before](X_Asset& edited) { edited.Skins->ApplySkin(before); }));
}

void MenuBehaviours::Describe(Fields<MenuBehaviours>& fields) {
    fields.Required("descriptionText", &MenuBehaviours::descriptionText);
}

void MenuBehaviours::ShowChoices(X_Asset& asset) {
    const X_AI* ai = AiOf(asset);
    if (!ai) {
        return;
    }
    // A static asset counts as standing guard whatever its AI holds, and the loop then leaves only
    // the buttons of that behaviour active.
    const AiBehaviorType current = ai->isStaticAsset ? AiBehaviorType::StandGuard : ai->AiBehavior();
    // Inactive buttons are included because the loop itself hides some for a static asset; they
    // must be found again for the next one that can move.
    for (BehaviourButton* button : GetComponentsInChildren<BehaviourButton>(Include::Inactive)) {
        button->sceneObject->SetActive(!ai->isStaticAsset || button->behaviour == current);
        if (TavrikProduct::IsStudio()) {
            TryShowAsSelectedDesktop(*button, button->behaviour == current);
        } else {
            button->SetChosen(button->behaviour == current);
        }
    }
    descriptionText->SetText(GetBehaviourDescription(current));
}

// The chosen icon is marked through the group, by its childIndex, while the others are reset one
// by one. A button without an icon falls back to SetChosen.
void MenuBehaviours::TryShowAsSelectedDesktop(BehaviourButton& button, bool selected) {
    const Ref<TavrikStudioIconSelectGroup> group =
        GetComponentInChildren<TavrikStudioIconSelectGroup>(Include::Inactive);
    const Ref<TavrikStudioIconSelect> icon = button.GetComponent<TavrikStudioIconSelect>();
    if (!icon) {
        // The phone's page, which "All settings" opens in Studio too, shows its tiles as the phone does.
        button.SetChosen(selected);
        // A missing icon is logged only for a visible button on a page that has a group.
        if (group && button.sceneObject->IsActiveInHierarchy()) {
            Logging::LogError("[" + sceneObject->name +
                              "] Missing DesktopIconSelect, cannot show a selected state on the button. Did the "
                              "script change or get removed? Need to set the button showing as selected here");
        }
        return;
    }
    if (!selected) {
        icon->ShowUnselected();
    } else if (group) {
        group->SelectChildIcon(icon->childIndex);
    }
}

void MenuBehaviours::SetBehaviour(const BehaviourButton& button) {
    X_Asset& asset = *SelectAndDrag::SelectedAsset;
    // Compares with the behaviour in effect, whereas the lines below save and write the custom
    // one. Choosing what is already in effect therefore records nothing.
    if (!AiOf(asset) || AiOf(asset)->AiBehavior() == button.behaviour) {
        return;
    }
    // Taken before the next line overwrites the field, or the undo would bring back the new value.
    const AssetAction undo = Remembered(asset, AiOf, &X_AI::CustomAiBehavior);
    AiOf(asset)->CustomAiBehavior = button.behaviour;
    RecordUndo(Changed(asset, undo), UndoDescriptionConstants::BehaviourChanged,
               {{UndoDescriptionConstants::AssetName, asset.Name}});
}

// None of these is required, as the page can work with either the button template or the icon
// group.
void MenuTeam::Describe(Fields<MenuTeam>& fields) {
    fields.Add("teamButtonTemplate", &MenuTeam::teamButtonTemplate);
    fields.Add("iconGroup", &MenuTeam::iconGroup);
    fields.Add("onTeamChanged", &MenuTeam::onTeamChanged);
}

// Studio without an icon group uses the template's buttons, as the phone does.
bool MenuTeam::UsesIcons() const {
    return TavrikProduct::IsStudio() && iconGroup;
}

// Studio's team header shows the side while its foldout is closed.
bool MenuTeam::UpdatesWhileHidden() const {
    return UsesIcons();
}

void MenuTeam::ShowChoices(X_Asset& asset) {
    if (!UsesIcons() && !teamButtonTemplate) {
        return;
    }
    teamButtons.PoolAll();
    // DamageAll, which comes after the teams, is no side to choose.
    const int last = std::min(static_cast<int>(Faction::Team6), GameManager::CurrentGameMode->MaxTeamCount);
    // The count starts at 0 and includes the last number: a MaxTeamCount of 2 gives three buttons,
    // for factions 0, 1 and 2.
    for (int number = 0; number <= last; ++number) {
        const auto side = static_cast<Faction>(number);
        // UpdateButtonsStates uses a button's place in the pool as its index in the group, so
        // icons must join the group in the pool's order.
        FactionButton& button =
            UsesIcons() ? teamButtons.Take([this] { return AddTeamIcon(); }) : teamButtons.Take(teamButtonTemplate);
        button.Faction = side;
        button.image->color = GameManager::Factions().GetFactionColor(side);
        button.label->SetText(GameManager::Factions().GetLocalizedFactionName(side));
    }
    // Null while several assets are selected, and also when the asset's faction is not among those
    // offered, such as a team above the mode's maximum. No side is marked then.
    FactionButton* own = asset.Faction && !MultiSelectManager::Instance().IsMultiSelect
                             ? GetFactionButton(asset.Faction->Faction())
                             : nullptr;
    if (own) {
        UpdateButtonsStates(*own);
    } else if (UsesIcons()) {
        iconGroup->UnselectAll();
    } else {
        for (const Ref<FactionButton>& button : teamButtons.InUse()) {
            button->SetChosen(false);
        }
    }
}

// The side is set before the group marks its icon, so that those who hear the group read the new side.
Ref<FactionButton> MenuTeam::AddTeamIcon() {
    // AddChildIcon needs the callback before the button exists. The shared holder bridges that
    // gap: it is filled once the icon is made, and the callback does nothing while it is empty.
    auto made = std::make_shared<Ref<FactionButton>>();
    const Ref<TavrikStudioIconSelect> icon = iconGroup->AddChildIcon([this, made] {
        if (*made) {
            SetTeam(**made);
        }
    });
    *made = icon->GetComponent<FactionButton>();
    return *made;
}

// Looks only at the buttons in use, since hidden ones in the pool may still carry the faction of
// an earlier, longer row.
FactionButton* MenuTeam::GetFactionButton(Faction faction) const {
    const auto offered = teamButtons.InUse();
    const auto found =
        std::ranges::find(offered, faction, [](const Ref<FactionButton>& button) { return button->Faction; });
    return found != offered.end() ? found->Get() : nullptr;
}

void MenuTeam::UpdateButtonsStates(FactionButton& button) {
    const auto offered = teamButtons.InUse();
    if (UsesIcons()) {
        const auto found = std::ranges::find(offered, &button, &Ref<FactionButton>::Get);
        if (found == offered.end()) {
            return;
        }
        // The third button in use gives 2, which goes both to the group and to the listeners.
        const int index = static_cast<int>(found - offered.begin());
        iconGroup->SelectChildIcon(index);
        onTeamChanged(index);
        return;
    }
    for (const Ref<FactionButton>& offeredButton : offered) {
        offeredButton->SetChosen(offeredButton.Get() == &button);
    }
}

// The test for an equal side also means that marking the asset's own icon cannot record a change,
// even if the group calls the icon's callback.
void MenuTeam::SetTeam(const FactionButton& button) {
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    if (!asset || !asset->Faction || asset->Faction->Faction() == button.Faction) {
        return;
    }
    // Keeps the side in effect and the custom one, as they can differ. If an asset on side 1
    // without a custom faction moves to 2, the undo sets 1 first and then none.
    const auto undo = [side = asset->Faction->Faction(), custom = asset->Faction->CustomFraction](X_Asset& edited) {
        // The player's side follows only a faction that is given.
        PutOnSide(edited, side);
        PutOnSide(edited, custom);
    };
    PutOnSide(*asset, button.Faction);
    RecordChange(LabelKeyOf(ContextItemsType::Team), Changed(*asset, undo));
}

void BehaviorPanelController::Describe(Fields<BehaviorPanelController>& fields) {
    // OnWake uses the group directly, so the layout has to name it.
    fields.Required("behaviorSelectGroup", &BehaviorPanelController::behaviorSelectGroup);
}

void BehaviorPanelController::OnWake() {
    behaviorSelectGroup->InitIcons();
}

}  // namespace tavrik
