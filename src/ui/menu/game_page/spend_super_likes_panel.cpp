/*
 * Lets the user pick an amount of super likes and spends it on the game handed over in the UI
 * data. The plus and minus buttons and typed text all lead to UpdateAmountInput, which has
 * UpdateInterface choose between the submit and the shop button. A submit passes the amount to the
 * service, whose answer comes back in HandleRequest. Success closes the panel and tells the button
 * it was opened from; a failure shows a dialogue and leaves the panel open for another try.
 */
#include "ui/menu/game_page/spend_super_likes_panel.h"

#include "backend/accounts/authenticator.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text_label.h"
#include "ui/menu/game_page/like_buttons.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shop/super_likes_ui.h"

namespace tavrik {

TAVRIK_REGISTER(SpendSuperLikesPanel);

void SpendSuperLikesPanel::Describe(Fields<SpendSuperLikesPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("closeButton", &SpendSuperLikesPanel::closeButton);
    fields.Required("amountInput", &SpendSuperLikesPanel::amountInput);
    fields.Required("plusButton", &SpendSuperLikesPanel::plusButton);
    fields.Required("minusButton", &SpendSuperLikesPanel::minusButton);
    fields.Required("submitButton", &SpendSuperLikesPanel::submitButton);
    fields.Required("getSuperLikesButton", &SpendSuperLikesPanel::getSuperLikesButton);
    fields.Add("amountInputDefaultColor", &SpendSuperLikesPanel::amountInputDefaultColor);
    fields.Add("amountInputErrorColor", &SpendSuperLikesPanel::amountInputErrorColor);
    fields.Add("imageFader", &SpendSuperLikesPanel::imageFader);
}

SpendSuperLikesUiData SpendSuperLikesPanel::NewUIData(const GameData& game, GameSuperLikeButton* button) {
    SpendSuperLikesUiData uiData;
    uiData.Game = game;
    uiData.SuperLikeButton = button;
    return uiData;
}

void SpendSuperLikesPanel::OnWake() {
    closeButton->onClick.Add(this, &SpendSuperLikesPanel::OnClick_Close);
    plusButton->onClick.Add(this, &SpendSuperLikesPanel::OnClick_Plus);
    minusButton->onClick.Add(this, &SpendSuperLikesPanel::OnClick_Minus);
    submitButton->onClick.Add(this, &SpendSuperLikesPanel::OnClick_Submit);
    getSuperLikesButton->onClick.Add(this, &SpendSuperLikesPanel::OnClick_GetSuperLikes);
    amountInput->onEndEdit.Add(this, &SpendSuperLikesPanel::ValidateManualAmountInput);
    UpdateAmountInput(1);
}

// Each showing starts again at an amount of 1. UI data of another type leaves the former data in
// place. isSpending is cleared before UpdateAmountInput, which redraws the submit button from it.
Task<> SpendSuperLikesPanel::ShowRoutine() {
    if (const auto* shown = UIData.As<SpendSuperLikesUiData>()) {
        data = *shown;
    }
    isSpending = false;
    sceneObject->SetActive(true);
    UpdateAmountInput(1);
    state = PanelStates::Active;
    co_return;
}

// Anything below 2 becomes 1: 0 and -5 both give 1, while 2 stays 2. The field is rewritten even
// when the amount has not changed, which replaces text that was rejected.
void SpendSuperLikesPanel::UpdateAmountInput(int amount) {
    superLikesAmount = amount < 2 ? 1 : amount;
    amountInput->SetTextSilently(std::to_string(superLikesAmount));
    UpdateInterface();
}

// Text that does not parse keeps the former amount: with 3 chosen, "abc" puts 3 back into the
// field, while "0" gives 1.
void SpendSuperLikesPanel::ValidateManualAmountInput(const std::string& text) {
    UpdateAmountInput(ParseInt(text).value_or(superLikesAmount));
}

void SpendSuperLikesPanel::UpdateInterface() {
    // The balance may be unknown, which does not count as short: submit stays on offer and the
    // outcome is left to the service. With a balance of 5, an amount of 5 can be submitted, while
    // 6 brings up the shop button and the error colour.
    const auto& balance = Authenticator::CurrentUser.superLikes;
    const bool isShort = balance && *balance < superLikesAmount;
    submitButton->sceneObject->SetActive(!isShort);
    getSuperLikesButton->sceneObject->SetActive(isShort);
    amountInput->label->color = isShort ? amountInputErrorColor : amountInputDefaultColor;
    // One spend at a time: a second tap while the first is answered would give twice.
    submitButton->SetInteractable(!isSpending);
}

void SpendSuperLikesPanel::OnClick_Plus() {
    UpdateAmountInput(superLikesAmount + 1);
    if (imageFader) {
        imageFader->AddSuperLike();
    }
}

void SpendSuperLikesPanel::OnClick_GetSuperLikes() {
    SuperLikesUI::GoToSuperLikesInShop();
    Hide();
}

void SpendSuperLikesPanel::OnClick_Submit() {
    if (isSpending || !SuperLikesService::Instance()) {
        return;
    }
    // Set before UpdateInterface, which reads it to disable the submit button.
    isSpending = true;
    UpdateInterface();
    SuperLikesService::Instance()->TrySpendSuperLikesOnGame(superLikesAmount, data.Game.id,
                                                            {this, &SpendSuperLikesPanel::HandleRequest});
}

void SpendSuperLikesPanel::HandleRequest(const SpendSuperLikesOnGameRequest& request) {
    // Cleared ahead of the checks, so that submit can be used again after a failure too.
    isSpending = false;
    UpdateInterface();
    if (request.HasError()) {
        SuperLikesUI::ShowUnknownErrorDialogue();
        Logging::LogError(request.ErrorMessage());
        return;
    }
    // A request without an error can still end in a status other than Success, and nothing counts
    // as spent then.
    if (request.PurchaseStatus != PurchaseStatus::Success) {
        SuperLikesUI::ShowUnknownErrorDialogue();
        return;
    }
    Hide();
    if (data.SuperLikeButton) {
        data.SuperLikeButton->OnSuperLikesSpent();
    }
    if (const auto playScreen = MainMenuUI::PlayScreen()) {
        playScreen->ReloadDataOnNextShow = true;
    }
}

}  // namespace tavrik
