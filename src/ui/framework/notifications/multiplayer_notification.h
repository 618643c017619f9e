#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class ClipPlayer;
class Image;
class TextLabel;

enum class MultiplayerNotificationTypes { Connected, Disconnected, VotedRestart };

/// The strip that says who has joined, left or voted to restart.
class MultiplayerNotification : public Component {
public:
    static void Describe(Fields<MultiplayerNotification>& fields);

    static inline Ref<MultiplayerNotification> instance;

    /// Does nothing without a game scene.
    static void ShowNotification(const std::string& playerName, MultiplayerNotificationTypes type);

private:
    void OnWake() override { instance = this; }

    Ref<Image> background;
    Ref<TextLabel> text;
    Ref<ClipPlayer> anim;
    Color imageBackgroundConnected;
    Color imageBackgroundDisconnected;
    Color imageBackgroundVoted;
};

}  // namespace tavrik
