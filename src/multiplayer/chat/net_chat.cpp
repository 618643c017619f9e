/*
 * Carries a line of chat from one client to all clients in the room, and puts local notices into
 * the same chat. SendTextMessage cuts the text and calls RpcSendTextMessage on everybody, the
 * sender included, so the sender sees the line by the same path as the others. The receiving side
 * cuts again, then hands the line to the chat canvas and publishes it as an event.
 */
#include "multiplayer/chat/net_chat.h"

#include "assets/gameplay/characters/in_game_template_catalogue.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "engine/ui/text/rich_text.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/wire/codec.h"
#include "multiplayer/chat/chat_canvas.h"
#include "multiplayer/room/net_players.h"

namespace tavrik {

TAVRIK_REGISTER(NetChat);

namespace {

// Whoever sends a line speaks for itself, the master too.
const RemoteCalls chatCalls{{"RpcSendTextMessage", &NetChat::RpcSendTextMessage, SentBy::NamedSelf}};

}  // namespace

void NetChat::OnWake() {
    instance = this;
}

void NetChat::OnDestroy() {
    // A newer object may already have registered itself in OnWake, and its registration must stay.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string NetChat::Cut(std::string_view message) {
    return FirstUtf16Units(message, MaxMessageLength);
}

void NetChat::SendTextMessage(const std::string& message) {
    if (instance && !message.empty()) {
        instance->Rpc("RpcSendTextMessage", RpcTarget::All, Cut(message), RoomClient::LocalPlayer());
    }
}

void NetChat::AddSystemLine(const std::string& line, bool show) {
    if (const Ref<ChatCanvas> chat = ChatCanvas::Current()) {
        chat->RegisterChatMessage(line, {}, show);
    }
}

void NetChat::AddPlayerEvent(RoomPlayer player, std::string_view textKey) {
    // The line is read as rich text, so the name is escaped to keep typed angle brackets from
    // acting as markup. Passing false leaves a faded chat panel faded.
    AddSystemLine("<b>" + EscapeRichText(player.NickName()) + "</b> " + Localize(textKey) + "!", false);
}

void NetChat::RpcSendTextMessage(const std::string& message, RoomPlayer player) {
    // Another client may send more than it should, or nothing.
    const std::string line = Cut(message);
    if (line.empty()) {
        return;
    }
    const PlayerInfo* info = NetPlayers::GetPlayerInfo(player);
    const Ref<X_FactionAsset> asset = info ? info->Asset : nullptr;
    const Ref<InGameTemplateCatalogue> templates = InGameTemplateCatalogue::Instance();
    // The bubble is made at the first line and kept on the asset, ahead of the event below, so
    // that handlers can find it.
    if (asset && !asset->SpeechBubble && templates) {
        asset->SpeechBubble = templates->CharacterGui.NewSpeechBubble(*asset);
    }
    if (const Ref<ChatCanvas> chat = ChatCanvas::Current()) {
        chat->RegisterChatMessage(line, player, true);
    }
    if (asset) {
        SendInGameMessageEvent event;
        event.Asset = asset.Get();
        event.Message = line;
        MessageBroker::Instance().Publish(event);
    }
}

}  // namespace tavrik
