#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class CanvasGroup;
class TextLabel;
class X_Asset;

struct SendInGameMessageEvent;

/// Shows what an asset says above its head, facing the camera.
class PlayerSpeechBubbleCanvas : public Component {
public:
    static void Describe(Fields<PlayerSpeechBubbleCanvas>& fields);

    static constexpr float SpeechBubbleChatShowDurationConst = 15;
    static constexpr float DistanceFromHeadConst = 1;
    static constexpr float DistanceFromHeadWithoutPlayerNameConst = 0.3f;

    /// From then on it shows that asset's lines of chat.
    void Bind(X_Asset& asset);
    /// As plain text. The task is cancelled when another text takes its place.
    Task<> ShowSpeechBubble(const std::string& message, X_Asset& asset, float duration);

private:
    void LateUpdate() override;
    void OnSendInGameMessage(const SendInGameMessageEvent& event);
    Task<> HideCanvasAfterDelay(float delay);

    Ref<Transform> canvasTransform;
    Ref<CanvasGroup> canvasGroup;
    Ref<TextLabel> text;
    Ref<X_Asset> currentAsset;
    TaskHandle hiding;
};

}  // namespace tavrik
