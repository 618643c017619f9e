#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

class Dialogue;
class Image;
class ScrollView;
class TextLabel;
class UiRect;
class X_Asset;

/// One line of a dialogue panel, spoken by the player or by the partner.
class Bubble : public Component {
public:
    static void Describe(Fields<Bubble>& fields);

    Ref<TextLabel> label;
    Ref<Image> icon;
    DialogueBubbleType bubbleType = DialogueBubbleType::Other;
    Ref<Dialogue> dialogue;
    Ref<X_Asset> initialOtherAsset;

    /// The partner's portrait on a partner's line, the player's on the player's.
    void SetIconSprite();
    void Setup(const DialogueBubbleData& data);
    void ClearBubble();
    std::string GetContent() const;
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

    bool IsRunning() const { return currentDialogueData.has_value(); }

    void Clear();
    Bubble& AddBubble(DialogueBubbleType type);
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

private:
    void Update() override;
    void ScrollToBottom();

    int startedInFrame = -1;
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
