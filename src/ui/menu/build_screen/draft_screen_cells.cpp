/*
 * Holds the cells that head the build screen's list: one that starts a new game, one heading for
 * each section, and a drafts heading that can also show download progress. The headings decide
 * nothing themselves. The list hands them a title, a count and a fold action through SetSection,
 * and a click on the heading calls that action back.
 */
#include "ui/menu/build_screen/draft_screen_cells.h"

#include "backend/records/game_data.h"
#include "backend/records/list_data.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/helpers/core.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/shell/first_time_user_experience.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/share/engine_exporter_panel.h"

namespace tavrik {

TAVRIK_REGISTER(DraftScreenHeaderCellView);
TAVRIK_REGISTER(DraftScreenCollapseCellView);
TAVRIK_REGISTER(DraftScreenCollapseCellViewDrafts);
TAVRIK_REGISTER(YouDontHaveDraftsPanel);

void DraftScreenHeaderCellView::Describe(Fields<DraftScreenHeaderCellView>& fields) {
    fields.Base<CellView>();
    fields.Add("exportToEngineButton", &DraftScreenHeaderCellView::exportToEngineButton);
    fields.Method("CreateNewGame", &DraftScreenHeaderCellView::CreateNewGame);
    fields.Method("OpenExportToEnginePanel", &DraftScreenHeaderCellView::OpenExportToEnginePanel);
}

// The button is optional in the template, hence the null check. The age status is read on each
// enabling, so an answer given while the cell was off counts the next time it is enabled.
void DraftScreenHeaderCellView::OnEnable() {
    if (exportToEngineButton) {
        exportToEngineButton->SetActive(TavrikPreferenceUtils::GetAgeValidationStatus() != AgeGateStatus::NotValidated);
    }
}

// Only the id is new for each game; the savegame is the same empty template each time.
// OriginScreen is set before the scene load starts, so that leaving the editor leads back here.
void DraftScreenHeaderCellView::BuildEmptyGame() {
    MainMenuUI::OriginScreen = MainMenuUI::Screens::BuildScreen;
    GameTemplateData empty;
    empty.id = std::to_string(Core::CreateUniqueInt());
    empty.savegame = DraftsMenuPanel::CreateNewTemplate;
    AsyncSceneLoader::BuildTemplate(empty);
}

void DraftScreenHeaderCellView::CreateNewGame() {
    if (!TavrikProduct::IsStudio()) {
        FirstTimeUserExperiencePanel::StoreSelectedStyle();
    }
    BuildEmptyGame();
}

void DraftScreenHeaderCellView::OpenExportToEnginePanel() {
    UiManager::OpenPanel<EngineExporterPanel>(UiLayer::AboveMenu);
}

void DraftScreenCollapseCellView::Describe(Fields<DraftScreenCollapseCellView>& fields) {
    fields.Base<CellView>();
    fields.Required("titleText", &DraftScreenCollapseCellView::titleText);
    fields.Required("gameCountText", &DraftScreenCollapseCellView::gameCountText);
    fields.Required("collapseImage", &DraftScreenCollapseCellView::collapseImage);
    fields.Method("Collapse", &DraftScreenCollapseCellView::Collapse);
}

// The count arrives as text, and an empty one is shown as "0" rather than as a blank.
void DraftScreenCollapseCellView::SetSection(const GameCountData& section, Handler<> collapseAction) {
    titleText->SetText(Localize(section.Title));
    gameCountText->SetText(section.GameCount.empty() ? "0" : section.GameCount);
    onCollapse = std::move(collapseAction);
}

// An open section gets a half turn, so its arrow points down.
void DraftScreenCollapseCellView::SetCollapseImageRotation(bool isCollapsed) {
    // The arrow points up at rest.
    collapseImage->transform->SetLocalRotation(Quaternion::Euler({0, 0, isCollapsed ? 90.f : 180.f}));
}

void DraftScreenCollapseCellViewDrafts::Describe(Fields<DraftScreenCollapseCellViewDrafts>& fields) {
    fields.Base<DraftScreenCollapseCellView>();
}

// While isOn is true the count reads as progress, so 3 loaded of 12 gives "3/12". Once it is
// false, both numbers are ignored and the count comes from the drafts index.
void DraftScreenCollapseCellViewDrafts::HandleDraftDownload(bool isOn, int gamesToLoad, int loadedGames) {
    titleText->SetText(isOn ? titleLoading : title);
    gameCountText->SetText(isOn ? Format("{0}/{1}", loadedGames, gamesToLoad)
                                : std::to_string(DraftsMetaDataController::Instance().NumDrafts()));
}

}  // namespace tavrik
