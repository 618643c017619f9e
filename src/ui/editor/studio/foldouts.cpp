/*
 * Runs the side panel that shows the selected asset's settings as a list of foldouts. A selection
 * closes the open foldouts, stores the asset and calls Refresh, which decides section by section
 * what applies to that asset and passes it to the skin, stats and damage panels. Each foldout
 * animates its own window's height and scrolls the list to follow it. The panel starts work once
 * the editor's buttons exist, and each frame it hides itself while the context menu is open or a
 * path is being edited. Sections and most widgets are optional references, so they are tested
 * before use.
 */
#include "ui/editor/studio/foldouts.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/props/x_spawn.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_skins.h"
#include "editor/selection/select_and_drag.h"
#include "editor/splines/spline_editor.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/pages/choice_pages.h"
#include "ui/editor/properties/trade/resource_items.h"
#include "ui/editor/properties/weapons/menu_weapons.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/properties/widgets/stats_item_group.h"
#include "ui/editor/properties/widgets/win_when_defended_stats_item.h"
#include "ui/editor/studio/new_behaviour_panel.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"
#include "ui/studio/studio_kit.h"

namespace tavrik {

TAVRIK_REGISTER(FoldoutToggleButton);
TAVRIK_REGISTER(TeamFoldoutToggleButton);
TAVRIK_REGISTER(StatsPanelController);
TAVRIK_REGISTER(DamagePanelController);
TAVRIK_REGISTER(FoldoutsViewController);
TAVRIK_REGISTER(SkinPanelController);

void FoldoutToggleButton::Describe(Fields<FoldoutToggleButton>& fields) {
    fields.Base<TavrikStudioToggleButton>();
    fields.Add("arrowDefaultImage", &FoldoutToggleButton::arrowDefaultImage);
    fields.Add("animationTime", &FoldoutToggleButton::animationTime);
    fields.Add("minimumValue", &FoldoutToggleButton::minimumValue);
}

// Starts folded: the window's rect is looked up once and kept, its height goes to minimumValue,
// and the default arrow shows while the toggle is off.
void FoldoutToggleButton::OnFirstFrame() {
    TavrikStudioToggleButton::OnFirstFrame();
    if (windowToOpen) {
        windowToOpenRectTransform = windowToOpen->GetComponent<UiRect>();
    }
    if (windowToOpenRectTransform) {
        SetWindowHeight(minimumValue);
    }
    if (arrowDefaultImage && toggle) {
        arrowDefaultImage->sceneObject->SetActive(!toggle->IsOn());
    }
}

// A fold cut short by hiding ends shut. Without this the window would keep a height from the
// middle of the fold, and the leftover progress would shorten the next one. A fold that has
// already finished is left alone.
void FoldoutToggleButton::OnDisable() {
    if (foldoutRoutine.IsRunning()) {
        foldoutRoutine.Stop();
        normalizedProgress = 0;
        SetWindowHeight(0);
        if (windowToOpen) {
            windowToOpen->SetActive(false);
        }
    }
}

// Leaves the height free on return, so the caller has to set one before the next frame is drawn;
// FoldoutWindow does so in its first pass. The rect must exist.
float FoldoutToggleButton::OpenHeight() {
    // The window is as tall as its content, measured while it is free to be.
    windowToOpenRectTransform->SetHeight(std::nullopt);
    return windowToOpenRectTransform->PreferredSize().y;
}

void FoldoutToggleButton::SetWindowHeight(float height) {
    if (windowToOpenRectTransform) {
        windowToOpenRectTransform->SetHeight(height);
    }
}

// The base handler runs at the start of an opening but at the end of a closing, so whatever it
// does on closing waits until the window has shrunk.
void FoldoutToggleButton::OnToggleValueChanged(bool isOn) {
    if (arrowDefaultImage) {
        arrowDefaultImage->sceneObject->SetActive(!isOn);
    }
    // A hidden foldout starts no closing fold. RefreshToggle and OnDisable bring such windows to
    // their closed state instead.
    if (!isOn && !sceneObject->IsActiveInHierarchy()) {
        return;
    }
    float current = minimumValue;
    if (foldoutRoutine.IsRunning()) {
        // Turning back mid-fold starts from where the window is.
        foldoutRoutine.Stop();
        current = windowToOpenRectTransform ? windowToOpenRectTransform->Height() : minimumValue;
        normalizedProgress = 1 - normalizedProgress;
    } else if (!isOn && windowToOpenRectTransform) {
        // Closing from rest starts at the real height, which may differ from the one it was opened
        // to, because an open window follows its content.
        current = windowToOpenRectTransform->Height();
    }
    // FoldoutWindow takes its starting height from this field, so it has to be set before the
    // routine starts.
    fromHeight = current;
    if (!isOn) {
        foldoutRoutine = StartRoutine(FoldoutWindow(false, true));
        return;
    }
    TavrikStudioToggleButton::OnToggleValueChanged(true);
    foldoutRoutine = StartRoutine(FoldoutWindow(true, false));
}

Task<> FoldoutToggleButton::FoldoutWindow(bool shouldOpen, bool closeAtEnd) {
    // Without a window there is nothing to animate, but a closing still has to reach the base
    // handler.
    if (!windowToOpenRectTransform) {
        if (closeAtEnd) {
            TavrikStudioToggleButton::OnToggleValueChanged(false);
        }
        co_return;
    }
    const float target = shouldOpen ? OpenHeight() : minimumValue;
    const float start = fromHeight;
    // A restart in the other direction keeps the share of the way that is left.
    float elapsed = std::clamp(normalizedProgress, 0.f, 1.f) * animationTime;
    // Cleared after elapsed has been taken from it, so the loop makes at least one pass and the
    // final height is set even when no time is left.
    normalizedProgress = 0;
    while (normalizedProgress < 1) {
        elapsed += Clock::DeltaTime();
        // A time of 0 finishes in the first pass and avoids dividing by zero. The last step may
        // overshoot, as 0.6 s of 0.5 s gives 1.2, which is why the Lerp clamps it.
        normalizedProgress = animationTime > 0 ? elapsed / animationTime : 1;
        SetWindowHeight(Lerp(start, target, std::clamp(normalizedProgress, 0.f, 1.f)));
        if (shouldOpen) {
            RevealInList();
        }
        co_await NextFrame();
    }
    // The next fold reads this as time already spent, so a finished one must leave 0 behind.
    normalizedProgress = 0;
    if (shouldOpen) {
        // Gives the height back to the content, so an open window still fits when rows are added
        // or hidden later.
        windowToOpenRectTransform->SetHeight(std::nullopt);
        RevealInList();
    }
    // Reached after the last shrinking step, so the closing is passed on with the window already
    // folded.
    if (closeAtEnd) {
        TavrikStudioToggleButton::OnToggleValueChanged(false);
    }
}

void FoldoutToggleButton::RevealInList() {
    // The list of foldouts is often shorter than an open one: the window is scrolled into view as it grows, and
    // where it cannot all show, its header stays at the top.
    const Ref<ScrollView> list = GetComponentInParent<ScrollView>();
    if (!list) {
        return;
    }
    // Reveal needs the positions that follow from the height just set, so the layout cannot wait
    // for the end of the frame.
    UiRect::LayOutNow();
    if (const Ref<Transform> foldout = transform->Parent()) {
        if (const Ref<UiRect> whole = foldout->GetComponent<UiRect>()) {
            list->Reveal(*whole);
        }
    }
    // Comes second on purpose: when the whole foldout and its header cannot both fit, the last
    // call decides.
    list->Reveal(*GetComponent<UiRect>());
}

// Tidies up a foldout whose own object has been switched off. The toggle is changed silently so
// that no fold is started on a hidden object; a foldout that is still active keeps its state.
void FoldoutToggleButton::RefreshToggle() {
    if (!sceneObject->IsActiveSelf()) {
        if (toggle) {
            toggle->SetOnSilently(false);
        }
        if (windowToOpen) {
            windowToOpen->SetActive(false);
        }
        SetWindowHeight(minimumValue);
    }
}

void TeamFoldoutToggleButton::Describe(Fields<TeamFoldoutToggleButton>& fields) {
    fields.Base<FoldoutToggleButton>();
    fields.Required("factionButtonsGroup", &TeamFoldoutToggleButton::factionButtonsGroup);
    fields.Required("currentTeamThumbnail", &TeamFoldoutToggleButton::currentTeamThumbnail);
}

void TeamFoldoutToggleButton::OnWake() {
    FoldoutToggleButton::OnWake();
    factionButtonsGroup->onSelectionChanged.Add(this, &TeamFoldoutToggleButton::OnFactionSelectionChanged);
}

// Ignores the index of the chosen button and reads the side back from the selected asset. Without
// an asset or a faction the old colour stays.
void TeamFoldoutToggleButton::OnFactionSelectionChanged(int) {
    const X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    if (asset && asset->Faction) {
        SetFactionColor(asset->Faction->Faction());
    }
}

void TeamFoldoutToggleButton::SetFactionColor(Faction faction) {
    // DamageAll shows no thumbnail. The colour is still set, so it is right for whatever is shown
    // next.
    currentTeamThumbnail->sceneObject->SetActive(faction != Faction::DamageAll);
    currentTeamThumbnail->color = GameManager::Factions().GetFactionColor(faction);
}

void SkinPanelController::Describe(Fields<SkinPanelController>& fields) {
    fields.Required("menuSkins", &SkinPanelController::menuSkins);
    fields.Required("iconGroup", &SkinPanelController::iconGroup);
    fields.Add("iconSprite", &SkinPanelController::iconSprite);
}

bool SkinPanelController::IsShownFor(const X_Asset* asset) {
    // A single skin leaves nothing to choose, so at least two are needed. Assets with
    // X_FactionAndSkins are left out however many skins they have.
    return asset && asset->Skins && asset->Skins->assetSkins.size() > 1 && !asset->GetComponent<X_FactionAndSkins>();
}

void SkinPanelController::Refresh(X_Asset* selectedAsset) {
    if (!IsShownFor(selectedAsset)) {
        return;
    }
    iconGroup->ClearAllChildIcons();
    // Cleared together with the icons, because its keys are plain pointers to the buttons on them.
    skinsButtonsToIconButtons.clear();
    const X_Skins& skins = *selectedAsset->Skins;
    for (int skin = 0; skin < std::ssize(skins.assetSkins); ++skin) {
        CreateSkinsButton(skin, skin == skins.GetActiveSkinIndex());
    }
}

SkinsButton& SkinPanelController::CreateSkinsButton(int skin, bool isCurrentlySelected) {
    // The icon gets an empty click action, since the real one needs the SkinsButton that exists
    // only after the icon does.
    const Ref<TavrikStudioIconSelect> icon = iconGroup->AddChildIcon(iconSprite, [] {});
    SkinsButton& button = *icon->GetComponent<SkinsButton>();
    skinsButtonsToIconButtons[&button] = icon;
    icon->sceneObject->SetActive(true);
    icon->sceneObject->name = "Skin " + std::to_string(skin);
    button.skin = skin;
    // The colour comes from the global selection. Alpha is forced to 1, so a skin with a
    // translucent colour still gives a solid icon.
    button.image->color = SelectAndDrag::SelectedAsset && SelectAndDrag::SelectedAsset->Skins
                              ? SelectAndDrag::SelectedAsset->Skins->assetSkins[skin].color.WithAlpha(1)
                              : button.image->color;
    // The icon's button has let go of its other listeners.
    icon->button->onClick.Add(this, [this, chosen = Ref(&button)] {
        if (chosen) {
            SetSkin(*chosen);
        }
    });
    if (isCurrentlySelected) {
        iconGroup->SelectChildIcon(icon->childIndex);
    }
    return button;
}

// Moves the highlight first and then applies the skin through the menu. A button that is not in
// the map changes no highlight, but its skin is still applied.
void SkinPanelController::SetSkin(const SkinsButton& skinsButton) {
    if (const auto mapped = skinsButtonsToIconButtons.find(&skinsButton); mapped != skinsButtonsToIconButtons.end()) {
        iconGroup->SelectChildIcon(mapped->second->childIndex);
    }
    if (SelectAndDrag::SelectedAsset && SelectAndDrag::SelectedAsset->Skins) {
        menuSkins->SetSkin(skinsButton);
    }
}

void StatsPanelController::Describe(Fields<StatsPanelController>& fields) {
    fields.Add("statsItems", &StatsPanelController::statsItems);
    fields.Add("statsItemGroups", &StatsPanelController::statsItemGroups);
}

// One match is enough. Traps are told by their type and spawns by a component; the rest are parts
// that the asset may or may not have.
bool StatsPanelController::HasStats(const X_Asset& asset) {
    return asset.Health || asset.Move || asset.Rotate || asset.Rigid || asset.GetPickedUp ||
           dynamic_cast<const X_TrapAsset*>(&asset) || asset.GetComponent<X_Spawn>();
}

void StatsPanelController::Refresh(X_Asset* selectedAsset) {
    const bool shown = selectedAsset && HasStats(*selectedAsset);
    // The panel itself is switched on before its items, so items activated below can really become
    // active.
    sceneObject->SetActive(shown);
    if (!shown) {
        return;
    }
    // A shown item sets itself up anew; a hidden one does so as it is shown.
    for (const Ref<StatsItem>& item : statsItems) {
        if (item && item->sceneObject->IsActiveSelf()) {
            item->Setup();
        }
        if (item) {
            item->sceneObject->SetActive(true);
        }
    }
    for (const Ref<StatsItemGroup>& group : statsItemGroups) {
        if (group) {
            group->sceneObject->SetActive(true);
        }
    }
}

void DamagePanelController::Describe(Fields<DamagePanelController>& fields) {
    fields.Base<StatsPanelController>();
    fields.Add("enableToggle", &DamagePanelController::enableToggle);
}

// Narrows the base rule: an asset that can move but has no Health passes HasStats, yet its damage
// panel is hidden again here.
void DamagePanelController::Refresh(X_Asset* selectedAsset) {
    StatsPanelController::Refresh(selectedAsset);
    if (!selectedAsset || !selectedAsset->Health) {
        sceneObject->SetActive(false);
    }
}

void FoldoutsViewController::Describe(Fields<FoldoutsViewController>& fields) {
    fields.Required("content", &FoldoutsViewController::content);
    fields.Required("toggleGroup", &FoldoutsViewController::toggleGroup);
    fields.Add("currentSelectedThumbnail", &FoldoutsViewController::currentSelectedThumbnail);
    fields.Add("currentSelectedName", &FoldoutsViewController::currentSelectedName);
    fields.Add("controlToggle", &FoldoutsViewController::controlToggle);
    fields.Add("controlsSection", &FoldoutsViewController::controlsSection);
    fields.Add("skinSection", &FoldoutsViewController::skinSection);
    fields.Add("behaviorsSection", &FoldoutsViewController::behaviorsSection);
    fields.Add("teamSection", &FoldoutsViewController::teamSection);
    fields.Add("menuTeam", &FoldoutsViewController::menuTeam);
    fields.Add("winWhenDefendedStatsItem", &FoldoutsViewController::winWhenDefendedStatsItem);
    fields.Add("textSection", &FoldoutsViewController::textSection);
    fields.Add("victorySection", &FoldoutsViewController::victorySection);
    fields.Add("progressionSection", &FoldoutsViewController::progressionSection);
    fields.Add("audioSection", &FoldoutsViewController::audioSection);
    fields.Add("statsSection", &FoldoutsViewController::statsSection);
    fields.Add("damageSection", &FoldoutsViewController::damageSection);
    fields.Add("behaviourSection", &FoldoutsViewController::behaviourSection);
    fields.Add("chatToggle", &FoldoutsViewController::chatToggle);
    fields.Add("lootSection", &FoldoutsViewController::lootSection);
    fields.Add("exchangeSection", &FoldoutsViewController::exchangeSection);
    fields.Add("unlockSection", &FoldoutsViewController::unlockSection);
    fields.Add("weaponSection", &FoldoutsViewController::weaponSection);
    fields.Add("skinPanel", &FoldoutsViewController::skinPanel);
    fields.Add("weaponSelectLibrary", &FoldoutsViewController::weaponSelectLibrary);
    fields.Add("sections", &FoldoutsViewController::sections);
    fields.Add("sectionsContent", &FoldoutsViewController::sectionsContent);
    fields.Add("roomBesideSections", &FoldoutsViewController::roomBesideSections);
    fields.Method("Refresh", &FoldoutsViewController::Refresh);
    fields.Method("OpenAllSettings", &FoldoutsViewController::OpenAllSettings);
    fields.Method("ToggleDialogue", &FoldoutsViewController::ToggleDialogue);
}

void FoldoutsViewController::OnFirstFrame() {
    instance = this;
    StartRoutine(StartUp());
}

// Waits for the editor's buttons, because the selection event hangs on them. The content stays
// hidden until then, and listeners are added once the wait is over.
Task<> FoldoutsViewController::StartUp() {
    content->SetActive(false);
    co_await Until([] { return Gui::GuiEditor && Gui::GuiEditor->EditorButtons; });
    Gui::GuiEditor->EditorButtons->CurrentGizmo().ExecuteOnAssetSelected().Add(
        this, &FoldoutsViewController::OnAssetSelected);
    // Inactive ones are included, as a section hidden now may be shown for the next asset and its
    // foldout must already be known.
    for (FoldoutToggleButton* foldout : GetComponentsInChildren<FoldoutToggleButton>(Include::Inactive)) {
        foldouts.emplace_back(foldout);
        foldout->onToggleValueChanged.Add(this, [this](bool) { CloseSecondaryPanels(); });
    }
    if (winWhenDefendedStatsItem) {
        winWhenDefendedStatsItem->isEnabledChanged.Add(this, &FoldoutsViewController::WinWhenDefendedEnabledChanged);
    }
    if (menuTeam) {
        menuTeam->onTeamChanged.Add(this, &FoldoutsViewController::OnTeamChanged);
    }
    if (damageSection && damageSection->enableToggle) {
        // Whether loot can drop depends on health being enabled, so the sections are worked out
        // again when this toggle flips.
        damageSection->enableToggle->onValueChanged.Add(this, [this](bool) { Refresh(); });
    }
    initialized = true;
    // An asset picked during the wait raised its event before anyone listened here, so the
    // selection is replayed.
    if (SelectAndDrag::SelectedAsset) {
        OnAssetSelected(SelectAndDrag::SelectedAsset.Get(), true);
    }
}

void FoldoutsViewController::OnDestroy() {
    // Another controller may have taken the place in the meantime, and its entry must not be
    // cleared.
    if (instance == this) {
        instance = nullptr;
    }
    // Before StartUp has got past its wait there are no listeners to remove.
    if (initialized && Gui::GuiEditor && Gui::GuiEditor->EditorButtons) {
        Gui::GuiEditor->EditorButtons->CurrentGizmo().ExecuteOnAssetSelected().RemoveAll(this);
        if (winWhenDefendedStatsItem) {
            winWhenDefendedStatsItem->isEnabledChanged.RemoveAll(this);
        }
        if (menuTeam) {
            menuTeam->onTeamChanged.RemoveAll(this);
        }
    }
}

void FoldoutsViewController::Update() {
    // The phone's property menu, while it is open, takes this panel's place; a path's knots, while they are edited,
    // leave the world free.
    const bool menuOpen = Gui::ContextMenuAsset && Gui::ContextMenuAsset->IsOpen();
    const bool editsKnots = SplineEditor::Instance() && SplineEditor::Instance()->IsEditing();
    const bool shown = currentlySelectedAsset && !menuOpen && !editsKnots;
    // Touches the object just when its state differs, so it is not switched again every frame.
    if (content->IsActiveSelf() != shown) {
        content->SetActive(shown);
    }
    if (shown) {
        FitSections();
    }
}

std::optional<float> FoldoutsViewController::LeftEdgeOnScreen() const {
    if (!content || !content->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    const Ref<UiRect> panel = content->GetComponent<UiRect>();
    if (!panel) {
        return std::nullopt;
    }
    // Width in world units. With a position of 1000, a pivot of 0.5 and a width of 300 at scale 2,
    // the left edge is 1000 - 0.5 * 600 = 700.
    const float width = panel->Width() * panel->transform->WorldScale().x;
    return panel->transform->Position().x - panel->Pivot().x * width;
}

void FoldoutsViewController::FitSections() {
    if (!sections || !sectionsContent) {
        return;
    }
    // The list is as tall as its content until the room runs out. With a height of 800 and 200
    // kept beside it, content of 450 gets 450 and content of 900 gets 600.
    const float room = std::max(0.f, GetComponent<UiRect>()->Height() - roomBesideSections);
    const float wanted = std::min(sectionsContent->PreferredSize().y, room);
    // Differences of up to half a unit are ignored, so rounding does not cause a new layout each
    // frame.
    if (std::abs(sections->Height() - wanted) > 0.5f) {
        sections->SetHeight(wanted);
    }
}

void FoldoutsViewController::SetAnimationTime(float seconds) {
    for (const Ref<FoldoutToggleButton>& foldout : foldouts) {
        if (foldout) {
            foldout->animationTime = seconds;
        }
    }
}

// The order matters: the animation time goes to 0 before any toggle is switched off, and the asset
// is stored before Refresh, which reads it. A null asset empties the panel.
void FoldoutsViewController::OnAssetSelected(X_Asset* newAsset, bool refreshToggles) {
    // A pick of a variable's target selects the asset only for the pick.
    if (Gui::State == GuiState::ObjectSelection) {
        return;
    }
    // Every open foldout closes within one frame.
    SetAnimationTime(0);
    // Selecting the same asset again keeps its foldouts open unless the caller asks for a reset.
    if (refreshToggles || newAsset != currentlySelectedAsset.Get()) {
        toggleGroup->SetAllOff(true);
    }
    content->SetActive(newAsset != nullptr);
    if (currentSelectedThumbnail) {
        currentSelectedThumbnail->SetEnabled(newAsset != nullptr);
        currentSelectedThumbnail->sprite = newAsset ? newAsset->icon : nullptr;
    }
    if (currentSelectedName && newAsset) {
        currentSelectedName->SetPlainText(newAsset->Name);
    }
    currentlySelectedAsset = newAsset;
    Refresh();
    // Restored after Refresh, since Refresh can close the team foldout too and that should be just
    // as immediate.
    SetAnimationTime(FoldoutToggleButton::DefaultAnimationTime);
}

// Can be called again at any time for the same asset; it works from the stored one and does
// nothing further without it. Besides showing and hiding, it closes pickers and may switch off
// loot drops.
void FoldoutsViewController::Refresh() {
    CloseSecondaryPanels();
    X_Asset* asset = currentlySelectedAsset.Get();
    if (!asset) {
        return;
    }
    // Null for assets that are not faction assets, so every use below tests it first.
    const auto* faction = dynamic_cast<X_FactionAsset*>(asset);
    const bool playable = faction && faction->Controls && faction->Controls->IsPlayable;
    const auto show = [](const Ref<SceneObject>& section, bool shown) {
        if (section) {
            section->SetActive(shown);
        }
    };
    RefreshTeamRelatedPanels();
    show(controlToggle, faction && faction->Controls);
    show(controlsSection, playable);
    show(skinSection, SkinPanelController::IsShownFor(asset));
    if (skinPanel) {
        skinPanel->Refresh(asset);
    }
    show(behaviorsSection, static_cast<bool>(asset->CharacterAsset));
    if (behaviorsSection && asset->CharacterAsset) {
        if (MenuBehaviours* behaviours = behaviorsSection->GetComponentInChildren<MenuBehaviours>(Include::Inactive)) {
            behaviours->UpdateMenu();
        }
    }
    show(textSection, static_cast<bool>(asset->CustomizableText));
    show(audioSection, static_cast<bool>(asset->AudioBubble));
    show(progressionSection, faction && faction->Progression);
    if (damageSection) {
        damageSection->Refresh(asset);
    }
    if (statsSection) {
        statsSection->Refresh(asset);
    }
    // These sections are shown, greyed, where they will apply.
    if (behaviourSection) {
        show(behaviourSection->sceneObject, static_cast<bool>(asset->aiDesignerAgent));
        behaviourSection->Refresh();
    }
    // Chat needs a character that is not playable, has a dialogue, and has a current player to
    // talk to.
    show(chatToggle, !playable && asset->Dialogue && X_Assets::CurrentPlayerAsset);
    const bool mayDropLoot = !playable && asset->DropLoot && asset->Health && asset->Health->IsHealthEnabled();
    show(lootSection, mayDropLoot);
    // This changes the asset and not just the panel: one that becomes playable or has its health
    // disabled stops dropping loot, as the section to edit it is gone.
    if (asset->DropLoot && !mayDropLoot) {
        asset->DropLoot->DisableDrop();
    }
    show(exchangeSection, asset->GetPickedUp && !asset->GetPickedUp->IsWinningAsset);
    show(unlockSection, static_cast<bool>(asset->Lockable));
    show(weaponSection, MenuWeapons::HolderOf(asset) || asset->GetPickedUpWeapon);
    // Has to come last, because RefreshToggle looks at whether its object is active, and the calls
    // above decide that.
    for (const Ref<FoldoutToggleButton>& foldout : foldouts) {
        if (foldout) {
            foldout->RefreshToggle();
        }
    }
}

void FoldoutsViewController::RefreshTeamRelatedPanels() {
    X_Asset* asset = currentlySelectedAsset.Get();
    if (!asset) {
        return;
    }
    // Depends on the rule being present and not on its being enabled, or a rule that is off could
    // not be switched on here.
    if (victorySection) {
        victorySection->SetActive(static_cast<bool>(asset->WinWhenDefended));
    }
    if (!teamSection) {
        return;
    }
    // A team for a faction asset, or for an asset with a faction whose defending wins.
    const bool hasTeam = dynamic_cast<X_FactionAsset*>(asset) ||
                         (asset->Faction && asset->WinWhenDefended && asset->WinWhenDefended->IsEnabled());
    if (hasTeam) {
        teamSection->SetActive(true);
        if (menuTeam) {
            menuTeam->UpdateMenu();
        }
        return;
    }
    if (FoldoutToggleButton* header = teamSection->GetComponentInChildren<FoldoutToggleButton>(Include::Inactive);
        header && header->toggle) {
        // Done while the section is still active, so the closing is not turned away as one on a
        // hidden object. Hiding the section then cuts the fold short, and OnDisable shuts the
        // window.
        header->toggle->SetOn(false);
    }
    teamSection->SetActive(false);
}

// Updates just the team and victory sections; a full Refresh would also close the open pickers and
// the dialogue.
void FoldoutsViewController::WinWhenDefendedEnabledChanged(bool) {
    RefreshTeamRelatedPanels();
}

// The label of the defend rule names the asset's side, so it has to be written again after a
// change of team.
void FoldoutsViewController::OnTeamChanged(int) {
    if (winWhenDefendedStatsItem) {
        winWhenDefendedStatsItem->SetVariableText();
    }
}

// Runs on every Refresh and whenever a foldout is toggled, so no picker stays open over another
// section. An open dialogue is saved before it is hidden.
void FoldoutsViewController::CloseSecondaryPanels() {
    if (Gui::DialogueCreator && Gui::DialogueCreator->IsShown()) {
        Gui::DialogueCreator->SaveAndHide();
    }
    for (const Ref<SceneObject>& section : {lootSection, exchangeSection, unlockSection}) {
        if (section) {
            for (ResourceAssetsLibraryPanel* picker :
                 section->GetComponentsInChildren<ResourceAssetsLibraryPanel>(Include::Inactive)) {
                picker->Close();
            }
        }
    }
    if (weaponSelectLibrary) {
        weaponSelectLibrary->sceneObject->SetActive(false);
    }
}

void FoldoutsViewController::ToggleDialogue() {
    if (Gui::DialogueCreator) {
        Gui::DialogueCreator->ToggleDialogCreator(true);
    }
}

// Once the menu is open, Update sees it and hides this panel's content until it closes again.
void FoldoutsViewController::OpenAllSettings() {
    if (Gui::ContextMenuAsset && currentlySelectedAsset) {
        Gui::ContextMenuAsset->ShowInAnyEdition();
        Gui::ContextMenuAsset->UpdateMenu();
    }
}

}  // namespace tavrik
