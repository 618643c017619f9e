/*
 * Fills a single strip with a player's name and what that player did, then plays its animation and
 * a sound. The static ShowNotification works on the `instance` set when the component wakes. The
 * types differ in colour and wording but share one clip and one sound.
 */
#include "ui/framework/notifications/multiplayer_notification.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(MultiplayerNotification);

void MultiplayerNotification::Describe(Fields<MultiplayerNotification>& fields) {
    using Self = MultiplayerNotification;
    fields.Required("background", &Self::background);
    fields.Required("text", &Self::text);
    fields.Required("anim", &Self::anim);
    fields.Add("imageBackgroundConnected", &Self::imageBackgroundConnected);
    fields.Add("imageBackgroundDisconnected", &Self::imageBackgroundDisconnected);
    fields.Add("imageBackgroundVoted", &Self::imageBackgroundVoted);
}

void MultiplayerNotification::ShowNotification(const std::string& playerName, MultiplayerNotificationTypes type) {
    if (!instance) {
        return;
    }
    // The rows follow the order of MultiplayerNotificationTypes, whose value is the index:
    // VotedRestart is 2 and takes the third row. A new type needs a row at the same position, or
    // the lookup reads past the end.
    const std::pair<Color, const char*> looks[] = {{instance->imageBackgroundConnected, "joined the game"},
                                                   {instance->imageBackgroundDisconnected, "left the game"},
                                                   {instance->imageBackgroundVoted, "voted restart"}};
    const auto& [color, key] = looks[static_cast<int>(type)];
    instance->background->color = color;
    // The name always comes first and only the phrase is localized, as in "Player1 left the
    // game!".
    instance->text->SetPlainText(playerName + ' ' + Localize(key) + '!');
    instance->anim->Play("PlayerJoinedNotificationAppear");
    // Where there is no sound manager, the strip still appears, silently.
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->Play2DClip(sounds->playerConnectSound);
    }
}

}  // namespace tavrik
