#pragma once

#include "backend/records/game_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class ClipPlayer;
class Image;
class TextLabel;

struct PublishShareGameData : IUiData {
    tavrik::GameData GameData;
};

/// Celebrates a game that has just been published, and offers its link. It is opened on UiLayer::Popup.
class SharePublishedPanel : public AnimatedPanel {
public:
    static void Describe(Fields<SharePublishedPanel>& fields);

    /// Hands the game's link to the share sheet.
    static void ShareGame(const GameData& game);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;
    void Share() { ShareGame(publishedGame); }

    Ref<Image> cover;
    Ref<TextLabel> title;
    Ref<ClipPlayer> successAnimation;
    GameData publishedGame;
};

}  // namespace tavrik
