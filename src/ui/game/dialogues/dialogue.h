#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

class Button;
class Dialogue;
class Image;
class InputField;
class ScrollView;
class TextLabel;
class UiRect;
class X_Asset;

/// One line of a dialogue panel, spoken by the player or by the partner.
class Bubble : public Component {
public:
    static void Describe(Fields<Bubble>& fields);

    Ref<InputField> inputField;  ///< Only in the creator's lines.
    Ref<TextLabel> label;
    Ref<Button> button;
    Ref<Image> icon;
    DialogueBubbleType bubbleType = DialogueBubbleType::Other;
    Ref<Dialogue> dialogue;
    std::string textOnStartEdit;
    Ref<X_Asset> initialOtherAsset;
    bool preventCreatingUndoAction = false;
    std::optional<DialogueData> currentDialogueData;

    /// The line is typed into; a tap on a line in read mode does it.
    void Edit();
    void EditOff();
    /// The partner's portrait on a partner's line, the player's on the player's.
    void SetIconSprite();
    void Setup(const DialogueBubbleData& data);
    void ClearBubble();
    std::string GetContent() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartEdit(const std::string& text);
    void OnEndEdit(const std::string& text);
};

/// The lines of a dialogue panel. In play it shows a partner's lines one by one, the controls stopped meanwhile.
class Dialogue : public Component {
public:
    static void Describe(Fields<Dialogue>& fields);

    Ref<X_Asset> otherAsset;
    Ref<X_Asset> playerAsset;
    Ref<Image> otherIcon;
    Ref<Image> playerIcon;
    Ref<Bubble> otherTemplate;
    Ref<Bubble> playerTemplate;
    std::vector<Ref<Bubble>> otherPool;
    std::vector<Ref<Bubble>> playerPool;
    std::vector<Ref<Bubble>> bubbles;
    std::optional<DialogueData> dialogueData;
    Ref<ScrollView> scrollview;
    Ref<UiRect> lines;  ///< Where the lines are listed, in order.
    Ref<SceneObject> nextBubbleButton;
    int currentBubbleIndex = 0;
    std::optional<DialogueData> currentDialogueData;
    /// While lines are put away: an edit that their hiding ends changes nothing.
    bool isClearing = false;

    bool IsRunning() const { return currentDialogueData.has_value(); }

    void Clear();
    Bubble& AddBubble(DialogueBubbleType type);
    /// At the end of the frame, an empty line to type into.
    void AddPlayerBubble();
    void AddOtherBubble();
    /// Nothing for a line without words.
    Bubble* AddBubbleWithContent(const DialogueBubbleData& data);
    void AddBubbleToDialogue(Bubble& bubble);
    void RemoveBubbleFromDialogue(Bubble& bubble);
    void RemoveBubble(Bubble& bubble);
    /// Into the dialogue power of the asset, or of the partner without one.
    void Save(X_Asset* asset = nullptr);
    void Restore(const DialogueData& data, X_Asset* asset = nullptr);

    void StartDialogue(X_Asset& partner);
    void StopDialogue();
    /// The next line, or the end after the last.
    void ShowNextDialogueBubble();
    /// Saves and closes the creator.
    void Quit();
    /// The lines shown now.
    DialogueData Lines() const;

private:
    void Update() override;
    void ScrollToBottom();

    int startedInFrame = -1;
};

/// The editor's panel in which a creator writes an asset's dialogue, as a chat with the player.
class DialogueCreator : public Component {
public:
    static void Describe(Fields<DialogueCreator>& fields);

    Ref<tavrik::Dialogue> Dialogue;
    Ref<TextLabel> nameLabel;
    Ref<InputField> nameInputField;

    bool IsShown() const;
    void Initialize();
    void OpenDialogueCreator(X_Asset* asset);
    void ToggleDialogCreator(bool);
    void SaveAndClose();
    /// As SaveAndClose, without going back to the asset's menu.
    void SaveAndHide();
    void Close();
    void CloseAndClear();
    /// The partner's name becomes the name field's text.
    void SetOtherName();
    void EditName();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

/// The panel over the game while the player listens to a partner.
class DialogueIngame : public Component {
public:
    static void Describe(Fields<DialogueIngame>& fields);

    bool IsActive = false;
    Ref<tavrik::Dialogue> Dialogue;

    void Show();
    void Hide();
    /// A tap on the panel does what its next button does, so that a line can always be left behind.
    void PressedNext();
};

}  // namespace tavrik
