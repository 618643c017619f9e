/*
 * Drives three buttons of the asset menu: one opens a pickup's exchange page, one makes a figure
 * playable and one switches snapping. ContextMenuAsset pushes state into the exchange and snapping
 * buttons through ChangeItem and Refresh, while the playable button reads the selection itself in
 * LateUpdate. Toggling playability runs the other way: SetPlayable changes the asset and then
 * updates Gui::ContextMenuAsset, which fits the other buttons to it. The selection and the
 * snapping switch are static state of SelectAndDrag.
 */
#include "ui/editor/properties/asset_buttons.h"

#include "core/config/edition.h"
#include "ui/editor/studio/foldouts.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "catalogue/localization/main_localization_service.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "multiplayer/room/net_players.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(ExchangeMenuButton);
TAVRIK_REGISTER(PlayableButton);
TAVRIK_REGISTER(SnappingButton);

void ExchangeMenuButton::Describe(Fields<ExchangeMenuButton>& fields) {
    fields.Required("icon", &ExchangeMenuButton::icon);
    fields.Add("defaultExchangeIcon", &ExchangeMenuButton::defaultExchangeIcon);
    fields.Add("premiumExchangeIcon", &ExchangeMenuButton::premiumExchangeIcon);
    fields.Add("itemExchangePanel", &ExchangeMenuButton::itemExchangePanel);
    fields.Add("premiumExchangePanel", &ExchangeMenuButton::premiumExchangePanel);
    fields.Method("OnButtonClicked", &ExchangeMenuButton::OnButtonClicked);
}

void ExchangeMenuButton::ChangeItem(const X_GetPickedUp* pickup) {
    sceneObject->SetActive(pickup && !pickup->IsWinningAsset);
    // A pickup without PremiumExchangeProperties, or with inactive ones, gets defaultExchangeIcon
    // and leads to itemExchangePanel. One flag picks both icon and page, so the two agree.
    const bool isPremium = pickup && pickup->PremiumExchangeProperties && pickup->PremiumExchangeProperties->IsActive();
    icon->sprite = isPremium ? premiumExchangeIcon : defaultExchangeIcon;
    uiTarget = isPremium ? premiumExchangePanel : itemExchangePanel;
}

void ExchangeMenuButton::OnButtonClicked() {
    // Empty until ChangeItem has run, or when the chosen panel was not set, as neither panel is a
    // required field. A click then does nothing.
    if (uiTarget) {
        Gui::ContextMenuAsset->OpenPage(*uiTarget);
    }
}

void PlayableButton::Describe(Fields<PlayableButton>& fields) {
    fields.Required("image", &PlayableButton::image);
    fields.Add("enabledColor", &PlayableButton::enabledColor);
    fields.Add("disabledColor", &PlayableButton::disabledColor);
    fields.Method("TogglePlayable", &PlayableButton::TogglePlayable);
}

X_FactionAsset* PlayableButton::GetSelectedFractionAsset() {
    return SelectAndDrag::SelectedAsset ? SelectAndDrag::SelectedAsset->FactionAsset.Get() : nullptr;
}

// Takes null, so the result of GetSelectedFractionAsset can be passed straight in. An asset
// without Controls is not playable.
bool PlayableButton::IsPlayable(const X_FactionAsset* asset) {
    return asset && asset->Controls && asset->Controls->IsPlayable;
}

void PlayableButton::LateUpdate() {
    // Read anew each frame, so the colour follows a new selection, a toggle or an undo without a
    // call from them.
    image->color = IsPlayable(GetSelectedFractionAsset()) ? enabledColor : disabledColor;
}

void PlayableButton::SetPlayable(X_FactionAsset& asset, bool playable) {
    // An asset that is already playable is not assigned or set again. Switching off takes the
    // other branch even when it is off already.
    if (playable && IsPlayable(&asset)) {
        asset.Faction->UpdateSelectionCircle();
    } else {
        if (playable) {
            NetPlayers::AssignAssetToMasterEditor(&asset);
        }
        X_Assets::SetPlayable(&asset, playable);
    }
    if (const auto foldouts = FoldoutsViewController::Instance(); foldouts && TavrikProduct::IsStudio()) {
        foldouts->Refresh();
    }
    // This updates the menu for the selected asset, which need not be the one passed in when an
    // undo calls this method.
    Gui::ContextMenuAsset->UpdateMenu();
}

void PlayableButton::TogglePlayable() {
    X_FactionAsset* asset = GetSelectedFractionAsset();
    if (!asset || !asset->Controls) {
        return;
    }
    // The undo is built before the switch, because SetPlayable ends in UpdateMenu, which disables
    // the drop of a playable asset; built later, it would remember the loot as already changed. If
    // playable is true here, undoing calls SetPlayable with false and puts LootProperties back.
    const bool playable = !IsPlayable(asset);
    // The menu empties the loot of a playable asset.
    const auto undo =
        ForAsset(*asset, Together([playable](X_Asset& edited) { SetPlayable(*edited.FactionAsset, !playable); },
                                  Remembered(*asset, &X_Asset::DropLoot, &X_DropLoot::LootProperties)));
    SetPlayable(*asset, playable);
    // Asked after the switch, so the asset counts in its new state. Switching off is recorded
    // straight away; the warning needs a newly playable asset, several playable ones and custom
    // logic.
    if (!playable || !X_Assets::HasMultiplePlayableAssets() || !X_Assets::HasCustomLogic()) {
        RecordUndo(undo, UndoDescriptionConstants::SetPlayable);
        return;
    }
    // On this path the undo is handed to the dialog as its custom action instead of being
    // recorded. The asset is already playable while the dialog shows.
    SaveGameController::StartSaveRoutine();
    Modal::ShowModal({.title = Localize("modal.customlogic_warning.title"),
                      .message = Localize("modal.customlogic_warning.content"),
                      .primaryLabel = Localize("modal.customlogic_warning.disable"),
                      .action = Modal::ButtonAction::CustomAction,
                      .type = Modal::ModalType::Error,
                      .customAction = {this, undo},
                      .secondaryLabel = Localize("modal.customlogic_warning.continue"),
                      .isCompact = true});
}

void SnappingButton::Describe(Fields<SnappingButton>& fields) {
    fields.Required("image", &SnappingButton::image);
    fields.Add("imageEnabled", &SnappingButton::imageEnabled);
    fields.Add("imageDisabled", &SnappingButton::imageDisabled);
    fields.Method("ToggleSnapping", &SnappingButton::ToggleSnapping);
}

void SnappingButton::Refresh() {
    const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset;
    const X_Asset_SelectAndDrag* power = asset ? asset->X_SelectAndDrag.Get() : nullptr;
    sceneObject->SetActive(power && power->SnappingType != SnappingTypes::None);
    // The switch is shared by the whole editor, so the sprite is set from it on each refresh, even
    // while the button is hidden.
    SetButtonEnabled(SelectAndDrag::IsSnappingActive);
}

void SnappingButton::ToggleSnapping() {
    SelectAndDrag::IsSnappingActive = !SelectAndDrag::IsSnappingActive;
    // Nothing polls the switch, so the sprite has to be changed along with it.
    SetButtonEnabled(SelectAndDrag::IsSnappingActive);
}

void SnappingButton::SetButtonEnabled(bool isOn) {
    image->sprite = isOn ? imageEnabled : imageDisabled;
}

}  // namespace tavrik
