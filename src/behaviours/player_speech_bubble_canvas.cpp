/*
 * Shows chat lines in a bubble attached to an asset and hides them after a delay. Binding parents
 * the bubble to the asset and subscribes to chat; each message then replaces the text and restarts
 * the timer. The canvas group's alpha is the only visibility state, so binding has to come before
 * the first message.
 */
#include "behaviours/player_speech_bubble_canvas.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "core/messages/messages.h"
#include "core/preferences/settings.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(PlayerSpeechBubbleCanvas);

void PlayerSpeechBubbleCanvas::Describe(Fields<PlayerSpeechBubbleCanvas>& fields) {
    fields.Required("canvasTransform", &PlayerSpeechBubbleCanvas::canvasTransform);
    fields.Required("canvasGroup", &PlayerSpeechBubbleCanvas::canvasGroup);
    fields.Required("text", &PlayerSpeechBubbleCanvas::text);
}

void PlayerSpeechBubbleCanvas::Bind(X_Asset& asset) {
    currentAsset = &asset;
    canvasGroup->alpha = 0;
    transform->SetParent(asset.transform);
    // Clears the offset and rotation relative to the new parent but keeps the bubble's own scale.
    transform->SetLocalPose({}, {}, transform->LocalScale());
    MessageBroker::Instance().Subscribe<SendInGameMessageEvent>({this, &PlayerSpeechBubbleCanvas::OnSendInGameMessage});
}

void PlayerSpeechBubbleCanvas::OnSendInGameMessage(const SendInGameMessageEvent& event) {
    // The event reaches every bubble that subscribed, so each one picks out its own asset's lines.
    if (event.Asset == currentAsset && Settings::UseChat()) {
        ShowSpeechBubble(event.Message, *currentAsset, SpeechBubbleChatShowDurationConst);
    }
}

Task<> PlayerSpeechBubbleCanvas::ShowSpeechBubble(const std::string& message, X_Asset& asset, float duration) {
    // Must come first: a timer still running for the previous text would hide the new one too
    // early.
    hiding.Stop();
    const float gap = asset.IsCurrentPlayerAsset() ? DistanceFromHeadWithoutPlayerNameConst : DistanceFromHeadConst;
    transform->SetPosition(asset.Anatomy->GetUpperCenterBound(gap));
    text->SetPlainText(message);
    canvasGroup->alpha = 1;
    const Task<> wait = HideCanvasAfterDelay(duration);
    // Keeps a handle to the timer so that the next message can stop it, even when the caller drops
    // the returned task.
    hiding = wait;
    return wait;
}

Task<> PlayerSpeechBubbleCanvas::HideCanvasAfterDelay(float delay) {
    co_await Seconds(delay);
    canvasGroup->alpha = 0;
}

void PlayerSpeechBubbleCanvas::LateUpdate() {
    if (canvasGroup->alpha > 0 && Cameras::ActiveCamera) {
        // Copies the camera's rotation, which keeps the text parallel to the screen; hidden
        // bubbles skip the work.
        canvasTransform->SetRotation(Cameras::ActiveCamera->transform->Rotation());
    }
}

}  // namespace tavrik
