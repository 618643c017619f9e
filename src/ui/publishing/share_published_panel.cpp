/*
 * Shows a published game with its title, cover and an animation, and passes its link to the share
 * sheet. ShowRoutine copies the game out of the panel's data, because Share runs later and reads
 * that copy. ShareGame is static and takes the game as an argument, so it works without an open
 * panel.
 */
#include "ui/publishing/share_published_panel.h"

#include "backend/pictures/remote_texture_loader.h"
#include "core/config/web_constants.h"
#include "core/messages/messages.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/animation/clip_player.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(SharePublishedPanel);

void SharePublishedPanel::Describe(Fields<SharePublishedPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("cover", &SharePublishedPanel::cover);
    fields.Required("title", &SharePublishedPanel::title);
    fields.Required("successAnimation", &SharePublishedPanel::successAnimation);
    fields.Method("Share", &SharePublishedPanel::Share);
}

void SharePublishedPanel::ShareGame(const GameData& game) {
    ShareSheet::Share(WebConstants::VoplaGamesURL() + game.slug);
    // No result of the share sheet is looked at: the event and the message stand for a share that
    // was offered, not for a link that was sent.
    TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::Share, "item_id", game.slug);
    MessageBroker::Instance().Publish(GameSharedEvent{});
}

Task<> SharePublishedPanel::ShowRoutine() {
    // With data of another type the former game, title and cover stay as they are and no animation
    // plays, yet the panel still opens.
    if (const auto* data = UIData.As<PublishShareGameData>()) {
        publishedGame = data->GameData;
        title->SetPlainText(publishedGame.title);
        RemoteTextureUtil::LoadGameCoverPicture(cover, publishedGame.coverPicture, ImageSizes::Medium);
        successAnimation->Play("Published");
    }
    return AnimatedPanel::ShowRoutine();
}

}  // namespace tavrik
