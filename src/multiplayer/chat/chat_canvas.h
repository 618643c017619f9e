#pragma once

#include "engine/math/color.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"
#include "hosted/rooms/room_player.h"

namespace tavrik {

class Button;
class Graphic;
class Image;
class InputField;
class TextLabel;
class UiRect;
class ChatTextPanel;
class ChatWriteButton;

/// The chat of an online room, over the game while it is played.
class ChatCanvas : public Component {
public:
    static void Describe(Fields<ChatCanvas>& fields);

    /// The game interface's, null outside the game scene.
    static Ref<ChatCanvas> Current() { return current; }
    static void SetCurrent(ChatCanvas* canvas) { current = canvas; }

    Ref<ChatTextPanel> ChatTexts;
    Ref<ChatWriteButton> WriteButton;

    /// A player's line is that player's name in bold, then the text, both as they were typed. Without a player the
    /// text is a line of the system's own, in rich text.
    void RegisterChatMessage(const std::string& text, RoomPlayer player = {}, bool show = true);
    /// Shown only in play, online, with the chat setting on.
    void OnSubstateChange();
    void ChangeOrientation(ScreenOrientation orientation);
    /// Whether the input is open.
    bool IsWriting() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnJoinedRoom();

    Ref<UiRect> panel;
    bool registeredEvents = false;
    static inline Ref<ChatCanvas> current;
};

/// In Studio a click beside the chat closes its input.
class ChatCanvasStudio : public ChatCanvas, public PointerClickListener {
public:
    static void Describe(Fields<ChatCanvasStudio>& fields);

    void OnPointerClick(PointerEvent& event) override;
};

/// The latest lines, which fade a while after the last one came.
class ChatTextPanel : public Component, public PointerClickListener {
public:
    static void Describe(Fields<ChatTextPanel>& fields);

    static constexpr int MaxLines = 20;
    static constexpr float VisibleSeconds = 4;
    static constexpr float FadePerSecond = 0.5f;

    /// A line added without show while the panel is faded stays unseen until the next Show.
    void AddText(const std::string& text, bool show);
    void Show();
    /// At once, as a cutscene or a scoreboard wants.
    void Disappear();
    int LineCount() const { return static_cast<int>(lines.size()); }
    const std::vector<Ref<TextLabel>>& Lines() const { return lines; }
    float BackgroundFill() const { return backgroundFill; }

    void OnPointerClick(PointerEvent& event) override;

private:
    void Update() override;
    void ApplyFills();

    Ref<TextLabel> lineTemplate;
    Ref<Transform> lineParent;
    Ref<Image> background;
    std::vector<Ref<TextLabel>> lines;  ///< Oldest first.
    float backgroundFill = 0;
    float textFill = 0;
    double lastAppearTime = 0;
};

/// The button that opens a line to write in, and sends it.
class ChatWriteButton : public Component, public PointerClickListener {
public:
    static void Describe(Fields<ChatWriteButton>& fields);

    static constexpr int MaxMessageLengthConst = 255;

    bool IsWriting = false;

    virtual void ToggleChatButton(bool isOn);
    /// Sends what the field holds, as Return would.
    void ForceSendMessage();
    /// Keeps the line being written below the lines of chat.
    void RefreshInputTextIndex();
    /// The chat key: sends what is written, or opens the line. The key that has just sent a line opens nothing.
    void OnChatKey();

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEndEdit(const std::string& text);
    void OnEditEnded(const std::string& text);

    Ref<InputField> inputField;
    Ref<SceneObject> inputText;  ///< The field's row.
    std::int64_t closedFrame = -1;
};

/// Studio's: a send button, a hint of the key, and the cursor freed while writing.
class ChatWriteButtonStudio : public ChatWriteButton {
public:
    static void Describe(Fields<ChatWriteButtonStudio>& fields);

    void ToggleChatButton(bool isOn) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> inputArea;
    Ref<TextLabel> hotkeyHint;
    Ref<Button> sendButton;
    Ref<Graphic> raycastBlocker;
    Ref<Image> chatBackground;
    Ref<Image> chatButtonBackground;
    Ref<Image> chatButtonIcon;
    Color activeColor = Color::White;
    Color inactiveColor{0.1f, 0.1f, 0.12f, 1};
};

}  // namespace tavrik
