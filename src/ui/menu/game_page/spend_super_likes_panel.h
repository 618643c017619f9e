/*
 * Declares the panel that spends super likes on a game, together with the data it is opened with.
 * A caller builds that data with NewUIData, and the panel keeps its own copy, from which the
 * answer to a spend finds the button to tell.
 */
#pragma once

#include "backend/records/game_data.h"
#include "core/components/init_role.h"
#include "economy/super_likes/super_likes_service.h"
#include "engine/math/color.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class GameSuperLikeButton;
class ImageFader;
class InputField;
class TextLabel;

struct SpendSuperLikesUiData : IUiData {
    GameData Game;
    Ref<GameSuperLikeButton> SuperLikeButton;  ///< Told of a spend that succeeded; may be null.
};

/// Gives a game a chosen number of the user's super likes, or leads to the shop when they have too few.
class SpendSuperLikesPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<SpendSuperLikesPanel>& fields);

    static SpendSuperLikesUiData NewUIData(const GameData& game, GameSuperLikeButton* button);

    // Nothing has to be loaded first, so the panel counts as initialised at once; its listeners
    // are added in OnWake.
    void Init() override { IsInit = true; }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { OnClick_Close(); }

    int Amount() const { return superLikesAmount; }
    void UpdateAmountInput(int amount);
    void ValidateManualAmountInput(const std::string& text);
    void UpdateInterface();
    void HandleRequest(const SpendSuperLikesOnGameRequest& request);

    void OnClick_Close() { Hide(); }
    void OnClick_Plus();
    void OnClick_Minus() { UpdateAmountInput(superLikesAmount - 1); }
    void OnClick_Submit();
    void OnClick_GetSuperLikes();

private:
    void OnWake() override;
    Task<> ShowRoutine() override;

    Ref<Button> closeButton;
    Ref<InputField> amountInput;
    Ref<Button> plusButton;
    Ref<Button> minusButton;
    Ref<Button> submitButton;
    Ref<Button> getSuperLikesButton;
    Color amountInputDefaultColor = Color::White;
    Color amountInputErrorColor = {1, 0, 0, 1};
    Ref<ImageFader> imageFader;
    SpendSuperLikesUiData data;
    // Never below 1, because UpdateAmountInput is the one place that changes it.
    int superLikesAmount = 1;
    // Set by a submit and cleared by its answer or by the next showing; meanwhile a further submit
    // is refused.
    bool isSpending = false;
};

}  // namespace tavrik
