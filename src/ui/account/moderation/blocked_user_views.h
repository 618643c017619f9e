/*
 * Declares the block button, the row that contains it and the controller that feeds rows to a
 * recycling list. The controller owns the users on display, a row gets one of them through
 * SetData, and the button keeps its own copy so that a click knows whom to block.
 */
#pragma once

#include <optional>

#include "backend/records/user_data.h"
#include "engine/ui/controls/recycling_list.h"

namespace tavrik {

class FlexibleUIButton;
class TextLabel;

/// Blocks or unblocks one user. Its layout is `BlockUserButton`.
class BlockUserButtonHandler : public Component {
public:
    static constexpr const char* BlockUserLocaKey = "blockuser.block.button";
    static constexpr const char* UnblockUserLocaKey = "blockuser.unblock.button";
    static void Describe(Fields<BlockUserButtonHandler>& fields);

    Event<> OnBlockUserButtonClicked;  ///< Emptied when the button is disabled.

    void Init(std::optional<UserData> newUser);
    void UpdateButtonState();

private:
    // Whoever shows the button again after it was disabled has to add its handler again, as
    // SetData does for a row.
    void OnDisable() override { OnBlockUserButtonClicked.Clear(); }
    void OnBlockUserButtonClick();
    bool IsUserBlocked() const;

    Ref<TextLabel> blockUserButtonText;
    Ref<FlexibleUIButton> flexibleUIButton;
    // Empty until Init, and also when Init is given no user; a click then only logs the error.
    std::optional<UserData> user;
};

class BlockedUserCellView : public ListCell {
public:
    static void Describe(Fields<BlockedUserCellView>& fields);

    void SetData(const UserData& user, const Handler<>& onButtonClicked);

private:
    Ref<TextLabel> userName;
    Ref<BlockUserButtonHandler> blockUserButtonHandler;
};

/// The list of blocked users. Its layout is `BlockedUserList`.
class BlockedUserScrollerController : public Component, public ListDataSource {
public:
    static constexpr float CellViewSize = 64;
    static void Describe(Fields<BlockedUserScrollerController>& fields);

    void LoadData(std::vector<UserData> users);

    int GetNumberOfCells() override { return static_cast<int>(dataList.size()); }
    // All rows have the same height, so the index is ignored.
    float GetCellViewSize(int) override { return CellViewSize; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    Ref<RecyclingList> scroller;
    // The pattern that GetCellView hands to TakeCell to get a row, not a row that shows a user
    // itself.
    Ref<BlockedUserCellView> blockedUserCellView;
    Ref<SceneObject> NoUserBlockedInfo;
    // Replaced as a whole by LoadData; blocking or unblocking does not change it.
    std::vector<UserData> dataList;
};

}  // namespace tavrik
