#pragma once

#include <string>

#include "ui/framework/notifications/count_down_panel.h"

namespace tavrik {

/// Deletes a published game, once its button has been held.
class DeleteGamePopupPanel : public CountDownPanel {
public:
    static void Describe(Fields<DeleteGamePopupPanel>& fields);

    std::string GameId;

private:
    Task<> OnDelete() override;

    bool isDeleting = false;
};

/// A question that Return answers with yes.
class ConfirmingPopupPanel : public AnimatedPanel {
public:
    static void Describe(Fields<ConfirmingPopupPanel>& fields);

protected:
    virtual Task<> OnConfirmed() = 0;

private:
    void Update() override;
    void Confirm();

    TaskHandle action;
};

/// Deletes an unpublished draft.
class DeletePopUpPanel : public ConfirmingPopupPanel {
public:
    static void Describe(Fields<DeletePopUpPanel>& fields);

    std::string DraftID;

private:
    Task<> OnConfirmed() override;
};

/// Throws away the unpublished changes to a published game.
class RevertPopupPanel : public ConfirmingPopupPanel {
public:
    static void Describe(Fields<RevertPopupPanel>& fields);

    std::string DraftId;  ///< The id of the published game.

private:
    Task<> OnConfirmed() override;
};

}  // namespace tavrik
