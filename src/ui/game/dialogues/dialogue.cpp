/*
 * Runs conversations with an asset in two settings: a creator panel where lines are typed, and a
 * play panel where they are read one by one. Both drive the same line list, which takes its
 * bubbles from two pools and can write them back into the partner's dialogue data. In the creator,
 * ending an edit stores the lines, records an undo step and requests an empty line for the other
 * speaker. In play, starting copies the partner's lines and stops the controls, each step adds a
 * bubble, and stopping hands the controls back. A filled currentDialogueData means that a
 * conversation is running.
 */
#include "ui/game/dialogues/dialogue.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "behaviours/ai/x_ai_targetting.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

/// The asset's icon; no portrait at all where it has none.
void ShowPortrait(Image* image, const X_Asset* asset) {
    if (image) {
        image->sprite = asset && asset->icon ? Sprite(asset->icon) : Sprite();
        image->sceneObject->SetActive(static_cast<bool>(image->sprite));
    }
}

}  // namespace

TAVRIK_REGISTER(Bubble);
TAVRIK_REGISTER(Dialogue);
TAVRIK_REGISTER(DialogueCreator);
TAVRIK_REGISTER(DialogueIngame);

void Bubble::Describe(Fields<Bubble>& fields) {
    fields.Add("inputField", &Bubble::inputField);
    // The label is required and used unchecked throughout, while the input field, button and icon
    // are optional and tested before use. Without an input field the bubble is read-only: Edit
    // returns at once.
    fields.Required("label", &Bubble::label);
    fields.Add("button", &Bubble::button);
    fields.Add("icon", &Bubble::icon);
    fields.Method("Edit", &Bubble::Edit);
}

void Bubble::OnEnable() {
    // Listens only while enabled. OnDisable removes the same two handlers, so a pooled bubble that
    // is shown again does not collect a second pair.
    if (inputField) {
        inputField->onSelect.Add(this, &Bubble::OnStartEdit);
        inputField->onEndEdit.Add(this, &Bubble::OnEndEdit);
    }
}

void Bubble::OnDisable() {
    if (inputField) {
        inputField->onSelect.Remove(this, &Bubble::OnStartEdit);
        inputField->onEndEdit.Remove(this, &Bubble::OnEndEdit);
    }
}

void Bubble::Edit() {
    if (!inputField) {
        return;
    }
    inputField->SetTextSilently(label->Text());
    inputField->sceneObject->SetActive(true);
    SetIconSprite();
    // Only the label's object is hidden. Its text stays the old one until EditOff, so Lines still
    // reports the line as it was before the edit.
    label->sceneObject->SetActive(false);
    if (button) {
        button->SetInteractable(false);
    }
    inputField->Activate();
}

void Bubble::EditOff() {
    if (inputField) {
        inputField->sceneObject->SetActive(false);
        // The field's text replaces the label's, so whoever fills a bubble must fill both, as
        // Setup does.
        label->SetPlainText(inputField->Text());
    }
    label->sceneObject->SetActive(true);
    if (button) {
        button->SetInteractable(true);
    }
}

void Bubble::OnStartEdit(const std::string& text) {
    // Taken before the edit changes anything, this is what undo goes back to. With lines A and B
    // in place, typing C into a blank bubble keeps {A, B} here, because a blank bubble is not in
    // the list yet.
    currentDialogueData = dialogue ? dialogue->Lines() : DialogueData{};
    textOnStartEdit = text;
}

void Bubble::OnEndEdit(const std::string& text) {
    if (!dialogue || dialogue->isClearing || !sceneObject->IsActiveInHierarchy()) {
        return;
    }
    // Must come before the Save below: Lines reads the labels, and this call moves the typed text
    // into the label.
    EditOff();
    // The undo step outlives this edit, and this bubble may by then be pooled or show another
    // line. So it captures the panel, the asset and a copy of the old lines, never the bubble
    // itself.
    const Ref<Dialogue> owner = dialogue;
    const Ref<X_Asset> partner = initialOtherAsset;
    const DialogueData before = currentDialogueData.value_or(DialogueData{});
    const auto undo = [owner, partner, before] {
        if (owner && partner) {
            for (const Ref<Bubble>& line : owner->bubbles) {
                line->preventCreatingUndoAction = true;
            }
            // The partner is passed explicitly because the panel's otherAsset is null once the
            // creator has closed.
            owner->Restore(before, partner.Get());
            for (const Ref<Bubble>& line : owner->bubbles) {
                line->preventCreatingUndoAction = false;
            }
            if (partner->Dialogue) {
                partner->Dialogue->CheckIfNeedsDialogueNotificationAndAdd();
            }
        }
    };
    if (text.empty()) {
        dialogue->RemoveBubble(*this);
        dialogue->RemoveBubbleFromDialogue(*this);
        // A line emptied from "Hi" can be undone. A blank bubble left blank changed nothing and
        // gets no undo step.
        if (!preventCreatingUndoAction && !textOnStartEdit.empty()) {
            SaveGameController::AddUndoCommand(
                std::make_shared<GenericUndoCommand>(undo, UndoDescriptionConstants::DialogRemove));
        }
    } else {
        dialogue->AddBubbleToDialogue(*this);
        // The speakers alternate: after a player's line comes a blank one for the partner, and the
        // other way round. It is only requested here and appears at the end of the frame.
        bubbleType == DialogueBubbleType::Player ? dialogue->AddOtherBubble() : dialogue->AddPlayerBubble();
        if (!preventCreatingUndoAction) {
            SaveGameController::AddUndoCommand(
                std::make_shared<GenericUndoCommand>(undo, UndoDescriptionConstants::DialogAdd));
        }
    }
    dialogue->Save();
    MessageBroker::Instance().Publish(AddDialogueEvent{});
    // A line is a change of the draft like any other, and is saved soon.
    SaveGameController::StartSaveRoutine();
}

void Bubble::SetIconSprite() {
    if (!icon || !dialogue) {
        return;
    }
    ShowPortrait(icon.Get(),
                 bubbleType == DialogueBubbleType::Other ? dialogue->otherAsset.Get() : dialogue->playerAsset.Get());
}

void Bubble::Setup(const DialogueBubbleData& data) {
    bubbleType = data.type;
    // Another creator's words, shown as they were typed.
    label->SetPlainText(data.content);
    if (inputField) {
        inputField->SetTextSilently(data.content);
    }
    SetIconSprite();
}

void Bubble::ClearBubble() {
    label->SetPlainText("");
    if (inputField) {
        inputField->SetTextSilently("");
    }
}

std::string Bubble::GetContent() const {
    return label->Text();
}

void Dialogue::Describe(Fields<Dialogue>& fields) {
    fields.Add("otherIcon", &Dialogue::otherIcon);
    fields.Add("playerIcon", &Dialogue::playerIcon);
    fields.Required("otherTemplate", &Dialogue::otherTemplate);
    fields.Required("playerTemplate", &Dialogue::playerTemplate);
    fields.Add("scrollview", &Dialogue::scrollview);
    fields.Required("lines", &Dialogue::lines);
    fields.Add("nextBubbleButton", &Dialogue::nextBubbleButton);
}

void Dialogue::Clear() {
    isClearing = true;
    // The list is emptied before the loop starts, so code that runs while a bubble is being hidden
    // finds no lines in it.
    for (const Ref<Bubble>& bubble : std::exchange(bubbles, {})) {
        if (bubble) {
            RemoveBubble(*bubble);
        }
    }
    // Lines being written are children too, though not yet in the dialogue.
    for (Transform* child : lines->transform->Children()) {
        if (const Ref<Bubble> bubble = child->GetComponent<Bubble>(); bubble && bubble->sceneObject->IsActiveSelf()) {
            RemoveBubble(*bubble);
        }
    }
    dialogueData = DialogueData{};
    currentBubbleIndex = 0;
    // From here on IsRunning is false. StopDialogue therefore does nothing after a bare Clear, and
    // the controls are not handed back by it.
    currentDialogueData.reset();
    isClearing = false;
}

Bubble& Dialogue::AddBubble(DialogueBubbleType type) {
    std::vector<Ref<Bubble>>& pool = type == DialogueBubbleType::Other ? otherPool : playerPool;
    Ref<Bubble> bubble;
    if (!pool.empty()) {
        // A bubble is made from the template only when the pool for its speaker is empty. Pooled
        // ones were cleared by RemoveBubble, so they start without text.
        bubble = pool.front();
        pool.erase(pool.begin());
    } else {
        bubble = Instantiate(type == DialogueBubbleType::Other ? otherTemplate : playerTemplate, lines->transform);
    }
    bubble->bubbleType = type;
    bubble->sceneObject->SetActive(true);
    bubble->transform->SetParent(lines->transform, Keep::LocalPose);
    // A reused bubble still has its old place among the children, so it is moved to the end to
    // keep the shown order equal to the order of adding.
    bubble->transform->SetAsLastSibling();
    bubble->transform->SetLocalScale(Vector3::One);
    bubble->dialogue = this;
    bubble->initialOtherAsset = otherAsset;
    // Edit sets the portrait too, but not for a bubble without an input field. This call covers
    // the read-only ones, and needs the dialogue set above.
    bubble->SetIconSprite();
    bubble->Edit();
    // The panel is a parameter, not a capture: the coroutine keeps its own copy of a parameter,
    // while captures would go away with the temporary lambda. After the wait it is tested again,
    // since the panel may be gone.
    Routines::StartRoutine([](Ref<Dialogue> self) -> Task<> {
        co_await EndOfFrame();
        if (self) {
            self->ScrollToBottom();
        }
    }(this));
    return *bubble;
}

void Dialogue::AddPlayerBubble() {
    Routines::StartRoutine([](Ref<Dialogue> self) -> Task<> {
        co_await EndOfFrame();
        // A panel closed within the same frame gets no new line. This matters when SaveAndHide
        // ends an edit, which requests a next line just before the panel is hidden.
        if (self && self->sceneObject->IsActiveInHierarchy()) {
            self->AddBubble(DialogueBubbleType::Player);
        }
    }(this));
}

void Dialogue::AddOtherBubble() {
    Routines::StartRoutine([](Ref<Dialogue> self) -> Task<> {
        co_await EndOfFrame();
        if (self && self->sceneObject->IsActiveInHierarchy()) {
            self->AddBubble(DialogueBubbleType::Other);
        }
    }(this));
}

DialogueData Dialogue::Lines() const {
    DialogueData lines;
    for (const Ref<Bubble>& bubble : bubbles) {
        // Tests the line's own flag, not its parents', so the lines are still found while the
        // whole panel is hidden.
        if (bubble && bubble->sceneObject->IsActiveSelf()) {
            lines.dialogueBubbleData.push_back({bubble->bubbleType, bubble->GetContent()});
        }
    }
    return lines;
}

void Dialogue::Quit() {
    Save();
    if (Gui::DialogueCreator) {
        Gui::DialogueCreator->Close();
    }
}

Bubble* Dialogue::AddBubbleWithContent(const DialogueBubbleData& data) {
    if (data.content.empty()) {
        return nullptr;
    }
    // AddBubble leaves an editable bubble in edit mode, Setup then fills label and field, and
    // EditOff switches to reading by copying the field back. For "Hi" both hold "Hi" before that
    // copy; with Setup after EditOff, the label would first be blank.
    Bubble& bubble = AddBubble(data.type);
    bubble.Setup(data);
    bubble.EditOff();
    AddBubbleToDialogue(bubble);
    return &bubble;
}

void Dialogue::AddBubbleToDialogue(Bubble& bubble) {
    // A line edited again is already listed and keeps its place, so ending an edit twice does not
    // double it.
    if (std::ranges::find(bubbles, Ref<Bubble>(&bubble)) == bubbles.end()) {
        bubbles.emplace_back(&bubble);
    }
}

void Dialogue::RemoveBubbleFromDialogue(Bubble& bubble) {
    std::erase(bubbles, Ref<Bubble>(&bubble));
}

void Dialogue::RemoveBubble(Bubble& bubble) {
    // Hides and pools the bubble but leaves it in the list. The caller takes it out, as OnEndEdit
    // does with RemoveBubbleFromDialogue and Clear does by emptying the list.
    bubble.sceneObject->SetActive(false);
    bubble.ClearBubble();
    std::vector<Ref<Bubble>>& pool = bubble.bubbleType == DialogueBubbleType::Other ? otherPool : playerPool;
    // One entry per bubble, otherwise AddBubble could hand the same object out for two lines.
    if (std::ranges::find(pool, Ref<Bubble>(&bubble)) == pool.end()) {
        pool.emplace_back(&bubble);
    }
}

void Dialogue::Save(X_Asset* asset) {
    DialogueData lines = Lines();
    const std::optional<DialogueData> saved =
        lines.dialogueBubbleData.empty() ? std::nullopt : std::optional(std::move(lines));
    dialogueData = saved;
    X_Asset* owner = asset ? asset : otherAsset.Get();
    if (!owner) {
        Logging::LogError("No other asset specified, could not store dialogue data.");
        return;
    }
    if (owner->Dialogue) {
        owner->Dialogue->DialogueData = saved;
    }
}

void Dialogue::Restore(const DialogueData& data, X_Asset* asset) {
    // The data may be the asset's own record, as when the creator opens. It stays readable through
    // the loop because Clear touches only the panel, and the asset is overwritten by Save at the
    // end.
    Clear();
    for (const DialogueBubbleData& line : data.dialogueBubbleData) {
        AddBubbleWithContent(line);
    }
    Save(asset);
}

void Dialogue::StartDialogue(X_Asset& partner) {
    // Must run before otherAsset changes, since it releases the partner of a conversation still
    // running.
    StopDialogue();
    Gui::StartDialogue();
    otherAsset = &partner;
    playerAsset = X_Assets::CurrentPlayerAsset.Get();
    ShowPortrait(otherIcon.Get(), otherAsset.Get());
    ShowPortrait(playerIcon.Get(), playerAsset.Get());
    X_Asset* player = playerAsset.Get();
    if (player && player->CharacterAsset && player->Transform) {
        Vector3 toward = partner.transform->Position() - player->transform->Position();
        // Dropping the height keeps the player upright: a partner 3 across, 2 up and 4 ahead gives
        // (3, 0, 4), normalized to (0.6, 0, 0.8). A zero vector has no direction, so the player
        // does not turn when both share a spot.
        toward.y = 0;
        if (toward.LengthSquared() > 0) {
            player->Transform->SetTargetRotation(toward.Normalized(), 1);
        }
    }
    if (player && player->Attack) {
        player->Attack->CancelAttack();
    }
    if (partner.CharacterAsset && partner.CharacterAsset->AI && partner.CharacterAsset->AI->Targetting) {
        partner.CharacterAsset->AI->Targetting->DialogueTarget = player;
    }
    if (const Ref<X_FactionAsset> faction = X_Assets::CurrentPlayerAsset; faction && faction->Controls) {
        faction->Controls->StopControls();
    }
    if (player && player->Anim) {
        player->Anim->HardResetAnimation();
    }

    currentBubbleIndex = 0;
    // The conversation runs on a copy, so later changes to the partner's record do not alter the
    // lines being read. The read mark below goes on the record itself.
    currentDialogueData =
        partner.Dialogue && partner.Dialogue->DialogueData ? *partner.Dialogue->DialogueData : DialogueData{};
    if (partner.Dialogue && partner.Dialogue->DialogueData) {
        partner.Dialogue->DialogueData->HasDialogueBeenRead = true;
    }
    startedInFrame = static_cast<int>(Clock::FrameCount());
    ShowNextDialogueBubble();
    if (nextBubbleButton) {
        nextBubbleButton->SetActive(currentDialogueData->dialogueBubbleData.size() > 1);
    }
    // Both blocks are held under this object's id, and StopDialogue must release them with the
    // same id.
    ConditionHandler::DialogueNotification.Block(sceneObject->InstanceId());
    ConditionHandler::Controls.Block(sceneObject->InstanceId());
    if (Gui::IsPlayMode()) {
        ++GameManager::GamePlaySession.dialogueStarted;
    }
    partner.OnDialogueStart();
}

void Dialogue::ShowNextDialogueBubble() {
    if (!currentDialogueData) {
        return;
    }
    const std::vector<DialogueBubbleData>& all = currentDialogueData->dialogueBubbleData;
    // The index points at the next line to show. With two lines, the start shows 0, one step shows
    // 1 and leaves the index at 2, and the step after that ends the conversation. The reference to
    // the lines is not used past StopDialogue, which resets the data it points into.
    if (currentBubbleIndex >= static_cast<int>(all.size())) {
        StopDialogue();
        if (Gui::IsPlayMode()) {
            // Counted only when the reader steps past the last line. A conversation broken off
            // through Hide ends without it.
            ++GameManager::GamePlaySession.dialogueCompleted;
        }
        return;
    }
    AddBubbleWithContent(all[static_cast<std::size_t>(currentBubbleIndex)]);
    ++currentBubbleIndex;
}

void Dialogue::StopDialogue() {
    if (!currentDialogueData) {
        return;
    }
    // Also resets currentDialogueData, so a nested call, such as one through DialogueIngame::Hide,
    // returns at the check above and the steps below run once.
    Clear();
    // Read afresh, since the current player may have changed during the conversation.
    playerAsset = X_Assets::CurrentPlayerAsset.Get();
    X_Asset* partner = otherAsset.Get();
    if (partner && partner->CharacterAsset && partner->CharacterAsset->AI) {
        X_AI& ai = *partner->CharacterAsset->AI;
        if (ai.Targetting) {
            ai.Targetting->DialogueTarget = nullptr;
        }
        if (ai.Behaviour) {
            ai.Behaviour->GoIdle();
        }
    }
    const bool isPlaying = Gui::SubState == GuiSubstate::EditorPlay || Gui::SubState == GuiSubstate::PlayPlay ||
                           Gui::SubState == GuiSubstate::RemotePlay;
    // The controls start again only in the three play states, so a conversation ended elsewhere
    // does not switch them on.
    if (const Ref<X_FactionAsset> faction = X_Assets::CurrentPlayerAsset; isPlaying && faction && faction->Controls) {
        faction->Controls->StartControls();
    }
    ConditionHandler::DialogueNotification.Allow(sceneObject->InstanceId());
    ConditionHandler::Controls.Allow(sceneObject->InstanceId());
    if (partner) {
        partner->OnDialogueEnd();
    }
    Gui::StopDialogue();
}

void Dialogue::Update() {
    // The key that started the dialogue does not also read its first line away.
    if (IsRunning() && Input::WasPressed(KeyCode::E) && Clock::FrameCount() != startedInFrame) {
        ShowNextDialogueBubble();
    }
}

void Dialogue::ScrollToBottom() {
    if (scrollview) {
        scrollview->SetNormalizedPosition({0, 0});
    }
}

void DialogueCreator::Describe(Fields<DialogueCreator>& fields) {
    fields.Add("Dialogue", &DialogueCreator::Dialogue);
    fields.Required("nameLabel", &DialogueCreator::nameLabel);
    fields.Required("nameInputField", &DialogueCreator::nameInputField);
    fields.Method("SaveAndClose", &DialogueCreator::SaveAndClose);
    fields.Method("SetOtherName", &DialogueCreator::SetOtherName);
    fields.Method("EditName", &DialogueCreator::EditName);
}

bool DialogueCreator::IsShown() const {
    return sceneObject->IsActiveSelf();
}

void DialogueCreator::Initialize() {
    if (!Dialogue) {
        // The type is qualified because the member of the same name hides it here. Inactive
        // children are searched too, as the panel may still be hidden.
        Dialogue = GetComponentInChildren<tavrik::Dialogue>(Include::Inactive);
    }
    nameInputField->onEndEdit.Add(this, [this](const std::string&) { SetOtherName(); });
}

void DialogueCreator::OnEnable() {
    ConditionHandler::Controls.Block(sceneObject->InstanceId());
}

void DialogueCreator::OnDisable() {
    ConditionHandler::Controls.Allow(sceneObject->InstanceId());
}

void DialogueCreator::OpenDialogueCreator(X_Asset* asset) {
    X_FactionAsset* player = X_Assets::CurrentPlayerAsset.Get();
    if (!player || !asset) {
        return;
    }
    // Keeps assets from being deleted while one is being written for. Close releases it, so each
    // way out must pass through there.
    ConditionHandler::AssetDeletion.Block(sceneObject->InstanceId());
    Dialogue->Clear();
    sceneObject->SetActive(true);
    // Set before Restore, which saves to otherAsset when given no asset, and before bubbles are
    // added, which take their portrait and undo target from it.
    Dialogue->otherAsset = asset;
    Dialogue->playerAsset = player;
    ShowPortrait(Dialogue->otherIcon.Get(), asset);
    ShowPortrait(Dialogue->playerIcon.Get(), player);
    nameLabel->SetPlainText(asset->Name);
    nameInputField->SetTextSilently(asset->Name);
    nameLabel->sceneObject->SetActive(true);
    nameInputField->sceneObject->SetActive(false);
    if (asset->Dialogue && asset->Dialogue->DialogueData) {
        Dialogue->Restore(*asset->Dialogue->DialogueData);
    }
    // The panel must already be active by now, or the waiting routine adds nothing.
    Dialogue->AddOtherBubble();
}

void DialogueCreator::ToggleDialogCreator(bool) {
    // The panel's own state decides. The bool is ignored.
    if (IsShown()) {
        SaveAndClose();
    } else {
        OpenDialogueCreator(TavrikSelection::SelectedAsset());
    }
}

void DialogueCreator::SaveAndClose() {
    SaveAndHide();
    if (!TavrikProduct::IsStudio() && Gui::ContextMenuAsset) {
        Gui::ContextMenuAsset->Show();
    }
}

void DialogueCreator::SaveAndHide() {
    // A line being typed ends its edit here, and is kept.
    for (Transform* child : Dialogue->lines->transform->Children()) {
        if (const Ref<Bubble> bubble = child->GetComponent<Bubble>();
            bubble && bubble->inputField && bubble->inputField->IsFocused()) {
            // Ending the edit only requests the next line for the end of the frame, so the loop
            // gains no new child while it runs.
            bubble->inputField->Deactivate();
        }
    }
    // Save and the notification check both need otherAsset, which Close sets to null.
    Dialogue->Save();
    if (X_Asset* partner = Dialogue->otherAsset.Get(); partner && partner->Dialogue) {
        partner->Dialogue->CheckIfNeedsDialogueNotificationAndAdd();
    }
    nameLabel->sceneObject->SetActive(true);
    nameInputField->sceneObject->SetActive(false);
    Close();
}

void DialogueCreator::Close() {
    ConditionHandler::AssetDeletion.Allow(sceneObject->InstanceId());
    sceneObject->SetActive(false);
    Dialogue->otherAsset = nullptr;
    Dialogue->playerAsset = nullptr;
    if (Dialogue->otherIcon && Dialogue->playerIcon) {
        Dialogue->otherIcon->sprite = Sprite();
        Dialogue->playerIcon->sprite = Sprite();
    }
}

void DialogueCreator::CloseAndClear() {
    // Clearing first drops a line still being typed, where SaveAndHide would keep it. Lines whose
    // edit had ended were already stored.
    Dialogue->Clear();
    Close();
}

void DialogueCreator::EditName() {
    nameLabel->sceneObject->SetActive(false);
    nameInputField->sceneObject->SetActive(true);
    nameInputField->Activate();
}

void DialogueCreator::SetOtherName() {
    X_Asset* partner = Dialogue->otherAsset.Get();
    // Without a partner, as after Close, the typed name goes nowhere.
    if (!partner) {
        return;
    }
    partner->Name = nameInputField->Text();
    nameLabel->SetPlainText(partner->Name);
    nameLabel->sceneObject->SetActive(true);
    nameInputField->sceneObject->SetActive(false);
    Dialogue->Save();
    SaveGameController::StartSaveRoutine();
}

void DialogueCreator::Update() {
    // The back key, once nothing is typed into.
    if (Input::WasPressed(KeyCode::Escape) && !Input::IsTyping()) {
        SaveAndClose();
    }
}

void DialogueIngame::Describe(Fields<DialogueIngame>& fields) {
    fields.Add("Dialogue", &DialogueIngame::Dialogue);
    fields.Method("PressedNext", &DialogueIngame::PressedNext);
}

void DialogueIngame::Show() {
    if (!Dialogue) {
        Dialogue = GetComponentInChildren<tavrik::Dialogue>(Include::Inactive);
    }
    ConditionHandler::AssetDeletion.Block(sceneObject->InstanceId());
    // This discards the lines of a running conversation too, so the panel has to be shown before
    // StartDialogue fills them in.
    Dialogue->Clear();
    sceneObject->SetActive(true);
    MouseCursorHandler::Unlock();
    IsActive = true;
}

void DialogueIngame::Hide() {
    if (Dialogue) {
        // Stopped while the panel is still active. If nothing is running this does nothing, and
        // the rest still releases the deletion block and locks the cursor.
        Dialogue->StopDialogue();
    }
    ConditionHandler::AssetDeletion.Allow(sceneObject->InstanceId());
    sceneObject->SetActive(false);
    MouseCursorHandler::Lock();
    IsActive = false;
}

void DialogueIngame::PressedNext() {
    if (Dialogue) {
        // A tap after the end has no effect, as there is no running conversation to step.
        Dialogue->ShowNextDialogueBubble();
    }
}

}  // namespace tavrik
