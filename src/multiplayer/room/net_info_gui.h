#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/ui/text/text_style.h"

namespace tavrik {

class Canvas;
class TextLabel;

/// A developer's overlay of a room's state over the game: the connection, the player list, a label on every networked
/// faction asset, the memory, the lobby's rooms and the avatar swaps. Only a staging build draws it; it changes
/// nothing.
class NetInfoGUI : public Component {
public:
    static void Describe(Fields<NetInfoGUI>& fields);

    bool drawConnectionInfo = false;
    bool drawPlayerInfo = false;
    bool drawAssetInfo = false;
    bool drawRAMInfo = false;
    bool drawRoomsInfo = false;
    bool drawSwitchAssets = false;

    /// The texts drawn this frame, in their order.
    std::vector<std::string> DrawnTexts() const;

private:
    void OnWake() override;
    void LateUpdate() override;

    /// A rectangle in the screen's pixels, from the top left.
    void Draw(const std::string& text, Rect pixels, Color color, float fontPixels, TextAlign align);

    Ref<TextLabel> labelTemplate;
    Ref<Canvas> canvas;
    std::vector<Ref<TextLabel>> labels;
    std::size_t used = 0;
};

}  // namespace tavrik
