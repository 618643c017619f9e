/*
 * Shows the room's chat and takes the player's input. ChatCanvas ties the parts together: it keeps
 * the write button of the running edition, turns messages into lines for ChatTextPanel, and is
 * active only during play with chat switched on. ChatTextPanel holds a limited list of labels that
 * fade out after a while, and ChatWriteButton opens and closes the input and sends through
 * NetChat. Opening, closing and new lines all touch both sides, since the input row has to stay
 * below the lines and the panel must not fade while someone writes.
 */
#include "multiplayer/chat/chat_canvas.h"

#include <algorithm>

#include "catalogue/localization/main_localization_service.h"
#include "controls/input/mouse_cursor_handler.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "core/preferences/settings.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_label.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/chat/net_chat.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

TAVRIK_REGISTER(ChatCanvas);
TAVRIK_REGISTER(ChatCanvasStudio);
TAVRIK_REGISTER(ChatTextPanel);
TAVRIK_REGISTER(ChatWriteButton);
TAVRIK_REGISTER(ChatWriteButtonStudio);

namespace {

constexpr const char* ChatTag = "ChatUI";

bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace

// The canvas.

void ChatCanvas::Describe(Fields<ChatCanvas>&) {}

void ChatCanvas::OnWake() {
    ChatTexts = GetComponentInChildren<ChatTextPanel>(Include::Inactive);
    // The template holds the button of either edition.
    for (const Ref<ChatWriteButton>& button : GetComponentsInChildren<ChatWriteButton>(Include::Inactive)) {
        if ((dynamic_cast<ChatWriteButtonStudio*>(button.Get()) != nullptr) == TavrikProduct::IsStudio()) {
            WriteButton = button;
        } else {
            // Climbs to the part directly below the canvas, so that the other edition's whole
            // branch goes and not just its button.
            Ref<Transform> part = button->transform;
            while (part->Parent() && part->Parent() != transform) {
                part = part->Parent();
            }
            Destroy(part->sceneObject);
        }
    }
    if (const Ref<Transform> found = transform->Find("Panel/ChatPanel")) {
        panel = found->GetComponent<UiRect>();
    }
    RoomClient::Events().joinedRoom.Add(this, &ChatCanvas::OnJoinedRoom);
    Settings::OnUseChatChanged.Add(this, &ChatCanvas::OnSubstateChange);
    if (!TavrikProduct::IsStudio()) {
        OrientationHandler& orientation = OrientationHandler::Instance();
        // The layout is set once by hand, because the event reports only later changes; portrait
        // stands in while no orientation is known.
        ChangeOrientation(orientation.CurrentOrientation.value_or(ScreenOrientation::Portrait));
        orientation.Changed.Add(this, &ChatCanvas::ChangeOrientation);
        registeredEvents = true;
    }
}

void ChatCanvas::OnDestroy() {
    if (current == this) {
        current = nullptr;
    }
}

void ChatCanvas::OnJoinedRoom() {
    // Offline there is nobody to chat with, so the whole canvas goes.
    if (RoomClient::OfflineMode()) {
        Destroy(sceneObject);
    }
}

void ChatCanvas::RegisterChatMessage(const std::string& text, RoomPlayer player, bool show) {
    if (text.empty() || RoomClient::OfflineMode() || !ChatTexts) {
        return;
    }
    // What players write shows as they wrote it.
    const std::string line =
        player ? "<b>" + EscapeRichText(player.NickName()) + "</b>: " + EscapeRichText(NetChat::Cut(text)) : text;
    ChatTexts->AddText(line, show);
}

void ChatCanvas::OnSubstateChange() {
    const bool shows = GuiPhase::SubState == GuiSubstate::PlayPlay && !RoomClient::OfflineMode() && Settings::UseChat();
    // Writing is closed before the canvas goes inactive. In the studio edition this also gives
    // back the controls and the mouse cursor, which would otherwise stay as they were for writing.
    if (!shows && WriteButton && WriteButton->IsWriting) {
        WriteButton->ToggleChatButton(false);
    }
    sceneObject->SetActive(shows);
}

void ChatCanvas::ChangeOrientation(ScreenOrientation orientation) {
    if (!panel) {
        return;
    }
    const bool landscape = IsLandscape(orientation);
    // Anchored to the top left: in landscape a parent 1000 wide gives a panel 600 wide and 128
    // high, in portrait the full 1000 and 256 high.
    panel->SetAnchors({0, 1}, {landscape ? 0.6f : 1.0f, 1});
    panel->SetHeight(landscape ? 128.0f : 256.0f);
}

bool ChatCanvas::IsWriting() const {
    return WriteButton && WriteButton->IsWriting;
}

void ChatCanvasStudio::Describe(Fields<ChatCanvasStudio>& fields) {
    fields.template Base<ChatCanvas>();
}

void ChatCanvasStudio::OnPointerClick(PointerEvent& event) {
    // A click that hit nothing counts as outside the chat, just like one on an object with another
    // tag.
    if (IsWriting() && !(event.hit && event.hit->tag == ChatTag)) {
        WriteButton->ToggleChatButton(false);
    }
}

// The lines.

void ChatTextPanel::Describe(Fields<ChatTextPanel>& fields) {
    fields.Required("lineTemplate", &ChatTextPanel::lineTemplate);
    fields.Required("lineParent", &ChatTextPanel::lineParent);
    fields.Required("background", &ChatTextPanel::background);
}

void ChatTextPanel::AddText(const std::string& text, bool show) {
    Ref<TextLabel> line;
    if (static_cast<int>(lines.size()) < MaxLines) {
        line = Instantiate(lineTemplate, lineParent.Get());
    } else {
        // Once MaxLines labels exist the oldest is used again for the new text. The list stays
        // ordered from oldest to newest, and moving the label to the last sibling keeps the screen
        // in the same order.
        line = lines.front();
        lines.erase(lines.begin());
    }
    lines.push_back(line);
    line->transform->SetAsLastSibling();
    line->SetText(text);
    if (const Ref<ChatCanvas> canvas = GetComponentInParent<ChatCanvas>(); canvas && canvas->WriteButton) {
        // The new line has just become the last sibling, so the input row is moved behind it
        // again.
        canvas->WriteButton->RefreshInputTextIndex();
    }
    line->sceneObject->SetActive(true);
    if (show) {
        Show();
    } else if (backgroundFill <= 0.01f) {
        // A line that should not call attention stays invisible if the panel has faded, until Show
        // brings it up with the others. If the panel is still visible, the line appears at the
        // fill of the rest.
        textFill = 0;
    }
    ApplyFills();
}

void ChatTextPanel::Show() {
    backgroundFill = textFill = 1;
    lastAppearTime = Clock::Now();
    ApplyFills();
}

void ChatTextPanel::Disappear() {
    backgroundFill = textFill = 0;
    lastAppearTime = Clock::Now();
    ApplyFills();
}

void ChatTextPanel::OnPointerClick(PointerEvent&) {
    // Without lines a click would only bring up an empty background.
    if (!lines.empty()) {
        Show();
    }
}

void ChatTextPanel::Update() {
    const Ref<ChatCanvas> canvas = ChatCanvas::Current();
    // The fade holds off while the player writes and for VisibleSeconds after the last Show. At
    // zero fill there is nothing left to do.
    if (!canvas || canvas->IsWriting() || backgroundFill <= 0 || Clock::Now() - lastAppearTime <= VisibleSeconds) {
        return;
    }
    const float fading = FadePerSecond * Clock::DeltaTime();
    backgroundFill = std::max(0.0f, backgroundFill - fading);
    textFill = std::max(0.0f, textFill - fading);
    ApplyFills();
}

void ChatTextPanel::ApplyFills() {
    // The background reaches a third of full opacity at most, so the game stays visible behind the
    // text; at zero its object is switched off altogether.
    background->color.a = backgroundFill / 3;
    background->sceneObject->SetActive(backgroundFill > 0);
    for (const Ref<TextLabel>& line : lines) {
        line->color.a = textFill;
    }
}

// Writing.

void ChatWriteButton::Describe(Fields<ChatWriteButton>& fields) {
    fields.Required("inputField", &ChatWriteButton::inputField);
    fields.Required("inputText", &ChatWriteButton::inputText);
}

void ChatWriteButton::OnEnable() {
    inputField->onSubmit.Add(this, &ChatWriteButton::OnEndEdit);
    inputField->onEndEdit.Add(this, &ChatWriteButton::OnEditEnded);
}

// Takes back what OnEnable added. Without it, switching the canvas off and on would register the
// handlers again, and one submit could send a message twice.
void ChatWriteButton::OnDisable() {
    inputField->onSubmit.RemoveAll(this);
    inputField->onEndEdit.RemoveAll(this);
}

void ChatWriteButton::OnEndEdit(const std::string& text) {
    // Submitting an empty line sends nothing and just closes the input.
    if (!text.empty()) {
        NetChat::SendTextMessage(NetChat::Cut(inputField->Text()));
    }
    inputField->SetTextSilently("");
    ToggleChatButton(false);
}

void ChatWriteButton::OnEditEnded(const std::string&) {
    // Escape, or a press elsewhere: the line stays for the next time, and the input closes.
    if (IsWriting) {
        ToggleChatButton(false);
    }
}

void ChatWriteButton::ForceSendMessage() {
    OnEndEdit(inputField->Text());
}

void ChatWriteButton::OnChatKey() {
    if (IsWriting) {
        ForceSendMessage();
    } else if (closedFrame != Clock::FrameCount() && !Input::IsTyping()) {
        ToggleChatButton(true);
    }
}

void ChatWriteButton::OnPointerClick(PointerEvent&) {
    ToggleChatButton(!IsWriting);
}

void ChatWriteButton::ToggleChatButton(bool isOn) {
    if (IsWriting && !isOn) {
        closedFrame = Clock::FrameCount();
    }
    // Set before the field is deactivated: should that raise onEndEdit, OnEditEnded finds
    // IsWriting false and does not toggle a second time.
    IsWriting = isOn;
    if (const Ref<ChatCanvas> canvas = GetComponentInParent<ChatCanvas>(); canvas && canvas->ChatTexts) {
        // Opening and closing both bring the lines back to full view and restart their visible
        // time.
        canvas->ChatTexts->Show();
    }
    inputText->SetActive(isOn);
    if (isOn) {
        RefreshInputTextIndex();
        inputField->Activate();
    } else if (inputField->IsFocused()) {
        inputField->Deactivate();
    }
}

void ChatWriteButton::RefreshInputTextIndex() {
    // The field draws its caret itself, so the row alone moves.
    if (sceneObject->IsActiveInHierarchy()) {
        inputText->transform->SetAsLastSibling();
    }
}

void ChatWriteButtonStudio::Describe(Fields<ChatWriteButtonStudio>& fields) {
    fields.template Base<ChatWriteButton>();
    fields.Required("inputArea", &ChatWriteButtonStudio::inputArea);
    fields.Required("hotkeyHint", &ChatWriteButtonStudio::hotkeyHint);
    fields.Required("sendButton", &ChatWriteButtonStudio::sendButton);
    fields.Required("raycastBlocker", &ChatWriteButtonStudio::raycastBlocker);
    fields.Required("chatBackground", &ChatWriteButtonStudio::chatBackground);
    fields.Required("chatButtonBackground", &ChatWriteButtonStudio::chatButtonBackground);
    fields.Required("chatButtonIcon", &ChatWriteButtonStudio::chatButtonIcon);
    fields.Add("activeColor", &ChatWriteButtonStudio::activeColor);
    fields.Add("inactiveColor", &ChatWriteButtonStudio::inactiveColor);
}

void ChatWriteButtonStudio::OnEnable() {
    ChatWriteButton::OnEnable();
    sendButton->onClick.Add(this, &ChatWriteButton::ForceSendMessage);
}

void ChatWriteButtonStudio::OnDisable() {
    ChatWriteButton::OnDisable();
    sendButton->onClick.RemoveAll(this);
}

void ChatWriteButtonStudio::ToggleChatButton(bool isOn) {
    // Button and icon swap the two colours, so the icon stands out in either state.
    chatButtonBackground->color = isOn ? activeColor : inactiveColor;
    chatButtonIcon->color = isOn ? inactiveColor : activeColor;
    chatBackground->sceneObject->SetActive(isOn);
    inputArea->SetActive(isOn);
    raycastBlocker->sceneObject->SetActive(isOn);
    hotkeyHint->SetText(Localize(isOn ? "desktop.hotkey.escape" : "desktop.hotkey.enter"));
    if (isOn) {
        MouseCursorHandler::Unlock(true);
        // The block carries this object's id, and closing passes the same id to Allow, so the two
        // calls belong together.
        ConditionHandler::Controls.Block(InstanceId());
    } else {
        MouseCursorHandler::Lock();
        ConditionHandler::Controls.Allow(InstanceId());
    }
    // The base method comes last, when inputArea is already active, because it gives the field the
    // focus.
    ChatWriteButton::ToggleChatButton(isOn);
}

}  // namespace tavrik
