/*
 * Declares the panel of moderation notices, the controller that supplies its list and the row for
 * one notice. The panel passes the notices to the controller, which keeps them and answers the
 * recycling list's questions about number, size and content.
 */
#pragma once

#include "assets/model/asset_roles.h"
#include "backend/records/game_data.h"
#include "engine/ui/controls/recycling_list.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

class ModerationNoticesCellView : public ListCell {
public:
    static void Describe(Fields<ModerationNoticesCellView>& fields);

    void SetData(const ModerationData& notice);

private:
    void ShowModerationNoticeDetails();

    Ref<TextLabel> noticeDetails;
    // A copy, so the row does not depend on the controller's list, which LoadData may replace
    // while the row exists. SetData overwrites it at each reuse.
    ModerationData moderationData;
};

// Data source of the recycling list. LoadData must run before the list has anything to show, and
// it also switches the hint for an empty list on or off.
class ModerationNoticesScrollerController : public Component, public ListDataSource {
public:
    static constexpr float DesktopCellViewSize = 30;
    static constexpr float MobileCellViewSize = 64;
    static void Describe(Fields<ModerationNoticesScrollerController>& fields);

    void LoadData(std::vector<ModerationData> notices);

    int GetNumberOfCells() override { return static_cast<int>(dataList.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    Ref<RecyclingList> scroller;
    // The pattern that GetCellView hands to TakeCell whenever the list needs a row.
    Ref<ModerationNoticesCellView> moderationNoticesCellView;
    Ref<SceneObject> noModerationNoticesInfo;
    // Row number and position in this vector are the same, so a dataIndex must be below its size.
    std::vector<ModerationData> dataList;
};

/// Lists the user's notices, which thereby count as read. Its layout is ui/account/moderation/moderation_notices_panel.
class ModerationNoticesPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<ModerationNoticesPanel>& fields);

    void Init() override { IsInit = true; }

private:
    Task<> ShowRoutine() override;
    Task<> BackRoutine() override;

    Ref<ModerationNoticesScrollerController> moderationNoticesScrollerController;
};

}  // namespace tavrik
