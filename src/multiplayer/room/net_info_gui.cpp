/*
 * Rebuilds a debugging overlay every frame from a pool of text labels. LateUpdate goes through the
 * sections whose flags are on, formats each one's text and passes it to Draw, which takes the next
 * label and makes a new one only when the pool is used up. The counter `used` ties these together:
 * it restarts at zero each frame, marks how much of the pool is showing, and bounds both
 * DrawnTexts and the final pass that hides leftover labels. Sections lay themselves out in units
 * of 1080 to the screen's short side, and Draw converts those to canvas units.
 */
#include "multiplayer/room/net_info_gui.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "controls/cameras/cameras.h"
#include "core/config/app_config.h"
#include "engine/io/format.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "hosted/rooms/room_client.h"
#include "hosted/rooms/room_link.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(NetInfoGUI);

namespace {

const Color Green{0, 1, 0, 1};
const Color Magenta{1, 0, 1, 1};

constexpr std::int64_t Mebibyte = 1'048'576;
constexpr float ReferenceShortSide = 1080;

// Gives an actor number only for an asset flagged as a player's, and nothing when such an asset
// has no owner at present. Any other asset reads "master", including one without an ownership
// component.
std::string OwnerText(const X_Asset_Networking& networking) {
    if (networking.Ownership && networking.Ownership->IsPlayer) {
        return networking.Owner ? std::to_string(networking.Owner.ActorNumber) : "";
    }
    return "master";
}

// The caller must have checked `asset.Networking`, which is dereferenced here at once; that is
// also why the networking figure can be a fixed "True".
std::string AssetText(const X_FactionAsset& asset) {
    const X_Asset_Networking& networking = *asset.Networking;
    std::string text = Format("{0}, networking: {1}", asset.Name, "True");
    text = Format("{0}pViewID: {1}, owner: {2}, IsPlayer: {3}", text + "\n", networking.ViewId, OwnerText(networking),
                  networking.Ownership ? (networking.Ownership->IsPlayer ? "True" : "False") : "");
    text = Format("{0}ASSET ID:  {1}", text + "\n", asset.id);
    return Format("{0}IS CURRENTPLAYER: {1}", text + "\n", asset.IsCurrentPlayerAsset() ? "True" : "False");
}

std::string NumberOrNothing(const X_Asset* asset) {
    return asset ? std::to_string(asset->id) : "";
}

}  // namespace

void NetInfoGUI::Describe(Fields<NetInfoGUI>& fields) {
    fields.Add("drawConnectionInfo", &NetInfoGUI::drawConnectionInfo);
    fields.Add("drawPlayerInfo", &NetInfoGUI::drawPlayerInfo);
    fields.Add("drawAssetInfo", &NetInfoGUI::drawAssetInfo);
    fields.Add("drawRAMInfo", &NetInfoGUI::drawRAMInfo);
    fields.Add("drawRoomsInfo", &NetInfoGUI::drawRoomsInfo);
    fields.Add("drawSwitchAssets", &NetInfoGUI::drawSwitchAssets);
    fields.Required("labelTemplate", &NetInfoGUI::labelTemplate);
}

void NetInfoGUI::OnWake() {
    // In production the object is switched off before the canvas is looked up, so `canvas` stays
    // empty there. Draw accepts an empty canvas and takes its scale as 1.
    if (AppConfig::Instance().IsProduction()) {
        sceneObject->SetActive(false);
        return;
    }
    canvas = GetComponent<Canvas>();
}

std::vector<std::string> NetInfoGUI::DrawnTexts() const {
    std::vector<std::string> texts;
    for (std::size_t index = 0; index < used; ++index) {
        texts.push_back(labels[index]->Text());
    }
    return texts;
}

void NetInfoGUI::Draw(const std::string& text, Rect pixels, Color color, float fontPixels, TextAlign align) {
    // The pool grows to the largest number of texts that one frame has needed and is then reused,
    // so a steady overlay creates no objects.
    if (used == labels.size()) {
        labels.push_back(Instantiate(labelTemplate, transform));
    }
    const Ref<TextLabel> label = labels[used++];
    // The figures are a phone's pixels, 1080 across its short side.
    const float reference = std::min(Screen::Width(), Screen::Height()) / ReferenceShortSide;
    // Dividing by this turns reference units into canvas units. On a 1440 by 2960 screen
    // `reference` is 1.333; with a canvas factor of 2 the scale is 1.5, so a font of 45 is set to
    // 30 and shows as 60 real pixels, which is 45 times 1.333. The floor of 0.01 keeps a canvas
    // factor of zero from causing a division by zero.
    const float scale = (canvas ? std::max(canvas->ScaleFactor(), 0.01f) : 1) / reference;
    label->verticalAlign = align == TextAlign::Center ? VerticalAlign::Middle : VerticalAlign::Top;
    // The label may have been hidden at the end of an earlier frame.
    label->sceneObject->SetActive(true);
    label->SetPlainText(text);
    label->color = color;
    label->SetFontSize(fontPixels / scale);
    label->SetAlign(align);
    const Ref<UiRect> rect = label->GetComponent<UiRect>();
    rect->SetSize(pixels.Size() / scale);
    // The y is negated because callers measure downwards from the top, while the anchored position
    // grows upwards.
    rect->SetAnchoredPosition(Vector2{pixels.x, -pixels.y} / scale);
}

void NetInfoGUI::LateUpdate() {
    used = 0;
    const float pixels = std::min(Screen::Width(), Screen::Height()) / ReferenceShortSide;
    // The screen's height in reference units: 2960 pixels on a 1440 wide screen give 2220.
    const float height = static_cast<float>(Screen::Height()) / pixels;
    const Ref<Camera> camera = Cameras::ActiveCamera;
    if (drawAssetInfo && camera) {
        for (const auto& [instanceId, asset] : X_Assets::FactionAssets) {
            if (asset && asset->Networking) {
                // The camera's point counts y from the bottom, so it is subtracted from the
                // height, and half of the 200 by 100 box is taken off to centre it. With a height
                // of 1920, a point at (540, 1200) puts the box's corner at (440, 670).
                const Vector3 point = camera->WorldToScreen(asset->transform->Position()) / pixels;
                Draw(AssetText(*asset), {point.x - 100, height - point.y - 50, 200, 100}, Color::White, 16,
                     TextAlign::Center);
            }
        }
    }
    if (drawConnectionInfo) {
        Draw(NetConnect::GetConnectionInfoText(), {0, 0, 900, 200}, Green, 45, TextAlign::Left);
    }
    if (drawPlayerInfo && NetClient::IsInit()) {
        std::string text;
        for (const PlayerInfo& info : NetPlayers::PlayerInfos) {
            text += "\n" + info.ToString();
        }
        Draw(text, {0, 0, 800, 1000}, Magenta, 20, TextAlign::Left);
    }
    if (drawRAMInfo) {
        const MemoryFigures memory = Device::Memory();
        const float width = static_cast<float>(Screen::Width()) / pixels;
        Draw(Format("Allocated Memory: {0}{1}", memory.allocated / Mebibyte, "\n") +
                 Format("Reserved Memory: {0}{1}", memory.resident / Mebibyte, "\n") +
                 Format("Device Memory: {0}", memory.installed / 1'000'000),
             {width / 2 - 250, height / 2 - 250, 500, 500}, Magenta, 19, TextAlign::Center);
    }
    if (drawRoomsInfo && RoomClient::Rooms()) {
        float row = 0;
        for (const RoomListing& room : *RoomClient::Rooms()) {
            const auto title = room.properties.find("gameTitle");
            // A room may lack the property or hold another type under that key; both leave a null
            // pointer, and the title is then shown empty.
            const auto* text = title != room.properties.end() ? std::get_if<std::string>(&title->second) : nullptr;
            // Rows start at 300 and are 40 apart, so the third room is drawn at 380.
            Draw(room.name + ", Game: " + (text ? *text : ""), {0, 300 + 40 * row++, 500, 60}, Green, 45,
                 TextAlign::Left);
        }
    }
    if (drawSwitchAssets) {
        std::string text;
        for (const SwitchAsset& record : AvatarSwitch::AllSwitchAssets) {
            text += (text.empty() ? "" : "\n") + std::string("SwitchAsset, IS switched: ") +
                    (record.IsSwitched ? "True" : "False") +
                    ", Owner: " + (record.Owner ? std::to_string(record.Owner.ActorNumber) : "") +
                    ", Original: " + NumberOrNothing(record.OriginalAsset.Get()) +
                    ", switchedASset: " + NumberOrNothing(record.SwitchedAsset.Get());
        }
        Draw(text, {0, 300, 500, 60}, Green, 25, TextAlign::Left);
    }
    // If the last frame used five labels and this one three, labels 3 and 4 are hidden here;
    // without this they would keep showing old text.
    for (std::size_t index = used; index < labels.size(); ++index) {
        labels[index]->sceneObject->SetActive(false);
    }
}

}  // namespace tavrik
