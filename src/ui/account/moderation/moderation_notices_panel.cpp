/*
 * Shows the moderation notices as a scrolling list and opens the modal for the one that is
 * clicked. When the panel is shown it marks the notices as read and gives the controller a copy of
 * the service's list, from which the recycling list then fills its rows. A row holds its own copy
 * of a notice and hands it back to the service for the modal.
 */
#include "ui/account/moderation/moderation_notices_panel.h"

#include "core/config/edition.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/moderation/moderation_notices_service.h"
#include "ui/framework/panels/transitions.h"

namespace tavrik {

TAVRIK_REGISTER(ModerationNoticesCellView);
TAVRIK_REGISTER(ModerationNoticesScrollerController);
TAVRIK_REGISTER(ModerationNoticesPanel);

void ModerationNoticesCellView::Describe(Fields<ModerationNoticesCellView>& fields) {
    fields.Required("noticeDetails", &ModerationNoticesCellView::noticeDetails);
    fields.Method("ShowModerationNoticeDetails", &ModerationNoticesCellView::ShowModerationNoticeDetails);
}

void ModerationNoticesCellView::SetData(const ModerationData& notice) {
    // The whole notice is kept, since the label shows only its reason while the modal also needs
    // its id and what it refers to.
    moderationData = notice;
    noticeDetails->SetPlainText(notice.reason);
}

void ModerationNoticesCellView::ShowModerationNoticeDetails() {
    // The modal builds its text from the notice here; the reason passed beside it is used only for
    // a suspension. The pointer to this row's copy is needed only during the call, so the row may
    // be reused afterwards.
    ModerationNoticesService::Instance()->ShowModerationNoticeModal(moderationData.reason, false, &moderationData);
}

void ModerationNoticesScrollerController::Describe(Fields<ModerationNoticesScrollerController>& fields) {
    using Self = ModerationNoticesScrollerController;
    fields.Required("scroller", &Self::scroller);
    fields.Required("moderationNoticesCellView", &Self::moderationNoticesCellView);
    fields.Required("noModerationNoticesInfo", &Self::noModerationNoticesInfo);
}

void ModerationNoticesScrollerController::LoadData(std::vector<ModerationData> notices) {
    dataList = std::move(notices);
    noModerationNoticesInfo->SetActive(dataList.empty());
    // The data must be in place before the source is set and reloaded, because the list then asks
    // this object for counts, sizes and rows.
    scroller->SetDataSource(this);
    scroller->Reload();
}

float ModerationNoticesScrollerController::GetCellViewSize(int) {
    // Studio gets rows of 30, anything else rows of 64, whatever the index.
    return TavrikProduct::IsStudio() ? DesktopCellViewSize : MobileCellViewSize;
}

Ref<ListCell> ModerationNoticesScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<ModerationNoticesCellView> cell = list.TakeCell(moderationNoticesCellView);
    cell->SetData(dataList[dataIndex]);
    return cell;
}

void ModerationNoticesPanel::Describe(Fields<ModerationNoticesPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("moderationNoticesScrollerController",
                    &ModerationNoticesPanel::moderationNoticesScrollerController);
}

Task<> ModerationNoticesPanel::ShowRoutine() {
    const auto service = ModerationNoticesService::Instance();
    service->MarkNoticesRead();
    // The list is copied, so an update that the service receives while the panel is open does not
    // appear until the panel is shown again.
    moderationNoticesScrollerController->LoadData(service->ModerationNoticesList);
    TransitionScreen(Transitions::InRight);
    return UIPanel::ShowRoutine();
}

Task<> ModerationNoticesPanel::BackRoutine() {
    // The previous panel is shown before the transition starts, so it is already there while this
    // one slides away.
    if (previousPanel) {
        previousPanel->Show();
    }
    TransitionScreen(Transitions::OutRight);
    co_await TransitionEnd();
    if (!transition || !IsActive()) {
        Hide();
    }
}

}  // namespace tavrik
