/*
 * Lists the video lessons in a popup, opens that popup from a button, and shows on a badge how
 * many lessons are unwatched. When the menu is shown it passes the service's table to the scroller
 * controller, which keeps it and reloads the list; the list then asks for its rows, and each row
 * takes one record. Rows hold the records by shared pointer and do not copy them. A tapped row
 * plays its lesson through the service and sets its tick in the callback. The service is fetched
 * anew at each use and tested, as it may be absent.
 */
#include "ui/game/tutorial/contextual_tutorials_settings.h"

#include "core/config/edition.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(ContextualTutorialsSettingsMenuCellView);
TAVRIK_REGISTER(ContextualTutorialsSettingsMenuScrollerController);
TAVRIK_REGISTER(ContextualTutorialsSettingsMenu);
TAVRIK_REGISTER(ContextualTutorialsCounter);
TAVRIK_REGISTER(ContextualTutorialsSettingsButtonHandler);

void ContextualTutorialsSettingsMenuCellView::Describe(Fields<ContextualTutorialsSettingsMenuCellView>& fields) {
    fields.Required("button", &ContextualTutorialsSettingsMenuCellView::button);
    fields.Required("tutorialTitle", &ContextualTutorialsSettingsMenuCellView::tutorialTitle);
    fields.Required("tutorialCheckMark", &ContextualTutorialsSettingsMenuCellView::tutorialCheckMark);
}

void ContextualTutorialsSettingsMenuCellView::SetData(int newDataIndex, std::any newData) {
    // The base stores the data that DataAs reads, so it has to come first. Data of another type,
    // or a null record, leaves the row as it was. Title and tick are both written each time, so a
    // reused row keeps nothing of its former lesson.
    CellView::SetData(newDataIndex, newData);
    if (const auto* record = DataAs<std::shared_ptr<ContextualTutorialsData>>(); record && *record) {
        contextualTutorialsData = *record;
        tutorialTitle->SetText(
            ContextualTutorialsService::GetTutorialTitleLocalizationId(contextualTutorialsData->tutorial));
        tutorialCheckMark->SetActive(contextualTutorialsData->isTutorialCompleted);
    }
}

void ContextualTutorialsSettingsMenuCellView::OnEnable() {
    // Added on enable and removed on disable, so a row that the list switches off and on again
    // still answers one tap once.
    button->onClick.Add(this, &ContextualTutorialsSettingsMenuCellView::OnButtonClicked);
}

void ContextualTutorialsSettingsMenuCellView::OnDisable() {
    button->onClick.RemoveAll(this);
}

void ContextualTutorialsSettingsMenuCellView::OnButtonClicked() {
    const auto service = ContextualTutorialsService::Instance();
    if (!service || !contextualTutorialsData) {
        return;
    }
    service->DisplayContextualTutorial(
        contextualTutorialsData,
        [cell = Ref<ContextualTutorialsSettingsMenuCellView>(this)](ContextualTutorialsEnum tutorial, bool completed) {
            if (cell) {
                cell->OnContextualTutorialClosed(tutorial, completed);
            }
        });
}

void ContextualTutorialsSettingsMenuCellView::OnContextualTutorialClosed(ContextualTutorialsEnum tutorial,
                                                                         bool completed) {
    // Rows are reused, so this one may show another lesson by the time the played one closes. A
    // row that started lesson A and now holds B ignores the result of A; a row filled with A later
    // reads its tick from the record.
    if (contextualTutorialsData && contextualTutorialsData->tutorial == tutorial) {
        tutorialCheckMark->SetActive(completed);
    }
}

void ContextualTutorialsSettingsMenuScrollerController::Describe(
    Fields<ContextualTutorialsSettingsMenuScrollerController>& fields) {
    fields.Required("scroller", &ContextualTutorialsSettingsMenuScrollerController::scroller);
    fields.Required("contextualTutorialsSettingsMenuCellView",
                    &ContextualTutorialsSettingsMenuScrollerController::contextualTutorialsSettingsMenuCellView);
    fields.Add("cellViewSize", &ContextualTutorialsSettingsMenuScrollerController::cellViewSize);
}

void ContextualTutorialsSettingsMenuScrollerController::OnWake() {
    scroller->SetDataSource(this);
}

void ContextualTutorialsSettingsMenuScrollerController::LoadData(
    const std::vector<std::shared_ptr<ContextualTutorialsData>>& table) {
    // The table has to be replaced before the reload, because the list takes the number of rows
    // and their contents from dataList. The copy holds the same records as the service, not copies
    // of them.
    dataList = table;
    scroller->Reload();
}

// The index is not checked here: it has to lie below GetNumberOfCells, which is the size of
// dataList.
Ref<ListCell> ContextualTutorialsSettingsMenuScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<ContextualTutorialsSettingsMenuCellView> cell = list.TakeCell(contextualTutorialsSettingsMenuCellView);
    cell->sceneObject->name = "Cell " + std::to_string(dataIndex);
    cell->SetData(dataIndex, dataList[static_cast<std::size_t>(dataIndex)]);
    return cell;
}

void ContextualTutorialsSettingsMenu::Describe(Fields<ContextualTutorialsSettingsMenu>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("contextualTutorialsSettingsMenuScrollerController",
                    &ContextualTutorialsSettingsMenu::contextualTutorialsSettingsMenuScrollerController);
    fields.Method("Hide", &ContextualTutorialsSettingsMenu::Hide);
}

void ContextualTutorialsSettingsMenu::Open() {
    UiManager::OpenPanel<ContextualTutorialsSettingsMenu>(UiLayer::Popup);
}

Task<> ContextualTutorialsSettingsMenu::ShowRoutine() {
    // The rows are filled only after the base has finished showing the panel, and again at each
    // showing, so the ticks are read afresh. Without the service the list stays as it was.
    co_await AnimatedPanel::ShowRoutine();
    if (const auto service = ContextualTutorialsService::Instance()) {
        contextualTutorialsSettingsMenuScrollerController->LoadData(service->ContextualTutorialsDataDictionary());
    }
}

void ContextualTutorialsSettingsButtonHandler::Describe(Fields<ContextualTutorialsSettingsButtonHandler>& fields) {
    fields.Required("button", &ContextualTutorialsSettingsButtonHandler::button);
}

void ContextualTutorialsSettingsButtonHandler::OnWake() {
    // Bound from wake to destroy, so disabling the button's object in between does not end the
    // subscription.
    button->onClick.Add(this, &ContextualTutorialsSettingsButtonHandler::OnContextualTutorialButtonClicked);
}

void ContextualTutorialsSettingsButtonHandler::OnDestroy() {
    button->onClick.RemoveAll(this);
}

void ContextualTutorialsSettingsButtonHandler::OnContextualTutorialButtonClicked() {
    ContextualTutorialsSettingsMenu::Open();
}

void ContextualTutorialsCounter::Describe(Fields<ContextualTutorialsCounter>& fields) {
    fields.Required("contextualTutorialsCountText", &ContextualTutorialsCounter::contextualTutorialsCountText);
    fields.Add("contextualTutorialsEnums", &ContextualTutorialsCounter::contextualTutorialsEnums);
}

void ContextualTutorialsCounter::OnEnable() {
    const auto service = ContextualTutorialsService::Instance();
    if (TavrikProduct::IsStudio() || !service) {
        // The badge is hidden through the label's parent, and the return comes before the
        // subscription, so no later completion can bring it back.
        contextualTutorialsCountText->transform->Parent()->sceneObject->SetActive(false);
        return;
    }
    // Lessons completed while this was disabled raised no update here, so the count is taken
    // afresh before listening for further ones.
    UpdateContextualTutorialCount();
    service->OnTutorialCompleted.Add(this, &ContextualTutorialsCounter::UpdateContextualTutorialCount);
}

void ContextualTutorialsCounter::OnDisable() {
    if (const auto service = ContextualTutorialsService::Instance()) {
        service->OnTutorialCompleted.RemoveAll(this);
    }
}

void ContextualTutorialsCounter::UpdateContextualTutorialCount() {
    const auto service = ContextualTutorialsService::Instance();
    int count = 0;
    // An empty list leaves the counting to the service; a filled one is counted here entry by
    // entry. Without the service either way gives 0.
    if (contextualTutorialsEnums.empty()) {
        count = service ? service->GetNonWatchedContextualTutorialsCount() : 0;
    } else if (service) {
        for (const ContextualTutorialsEnum tutorial : contextualTutorialsEnums) {
            const auto record = service->GetContextualTutorialsData(tutorial);
            // The condition adds 1 or 0, and tests the record before reading it, as a lesson may
            // have none. With one watched lesson, one unwatched and Default listed, the count is
            // 1. A lesson listed twice counts twice.
            count += record && tutorial != ContextualTutorialsEnum::Default && !record->isTutorialCompleted;
        }
    }
    contextualTutorialsCountText->SetPlainText(std::to_string(count));
    contextualTutorialsCountText->transform->Parent()->sceneObject->SetActive(count != 0);
}

}  // namespace tavrik
