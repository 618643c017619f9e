/*
 * Fills and refreshes property pages as they open and close. One page wakes all of its widgets
 * and, on closing, has an open asset menu updated; another takes its labels and picture from the
 * selected asset; a third shows or hides a hint about premium content. They read the selection and
 * the current snapshot through statics when they open.
 */
#include "ui/editor/properties/pages/settings_pages.h"

#include "assets/model/x_asset.h"
#include "catalogue/localization/assets_localization_service.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/properties/widgets/stats_item_group.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(MenuStats);
TAVRIK_REGISTER(MenuInfo);
TAVRIK_REGISTER(Menu_SaveGameMode);
TAVRIK_REGISTER(Menu_FriendlyFireMode);

void MenuStats::OnEnable() {
    // Inactive ones are included because a widget that hid itself earlier would otherwise stay
    // hidden for the next asset.
    for (StatsItem* item : GetComponentsInChildren<StatsItem>(Include::Inactive)) {
        item->sceneObject->SetActive(true);
    }
    for (StatsItemGroup* group : GetComponentsInChildren<StatsItemGroup>(Include::Inactive)) {
        group->sceneObject->SetActive(true);
    }
}

void MenuStats::OnDisable() {
    if (Gui::ContextMenuAsset && Gui::ContextMenuAsset->IsOpen()) {
        Gui::ContextMenuAsset->UpdateMenu();
    }
}

void MenuInfo::Describe(Fields<MenuInfo>& fields) {
    fields.Required("title", &MenuInfo::title);
    fields.Required("description", &MenuInfo::description);
    fields.Required("thumbnail", &MenuInfo::thumbnail);
}

void MenuInfo::OnEnable() {
    // An asset must be selected before this page is enabled, since the selection is dereferenced
    // at once.
    const X_Asset& asset = *SelectAndDrag::SelectedAsset;
    title->SetText(AssetsLocalizationService::Instance().GetName(asset.slug));
    description->SetText(AssetsLocalizationService::Instance().GetDescription(asset.slug));
    thumbnail->sprite = asset.icon;
}

void Menu_SaveGameMode::Describe(Fields<Menu_SaveGameMode>& fields) {
    fields.Required("premiumContentHintContainer", &Menu_SaveGameMode::premiumContentHintContainer);
}

bool Menu_SaveGameMode::HasPremiumContent() {
    const std::shared_ptr<Snapshot>& draft = SaveGameController::CurrentSnapshot;
    // Without a current snapshot the answer is false, so the hint stays hidden.
    return draft && draft->SaveGame->containsPremiumContent;
}

void Menu_SaveGameMode::OnEnable() {
    Init();
    premiumContentHintContainer->SetActive(HasPremiumContent());
}

}  // namespace tavrik
