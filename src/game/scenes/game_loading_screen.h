#pragma once

#include <memory>

#include "ui/framework/loading/loading_screen.h"

namespace tavrik {

class Texture;

/// The loading screen of a published game: its cover, title and description.
class GameLoadingScreen : public LoadingScreen {
public:
    struct GameLoadingUiData : IUiData {
        std::string GameTitle;
        std::string GameDescription;
        std::shared_ptr<Texture> CoverPicture;  ///< May be null.
    };

    static void Describe(Fields<GameLoadingScreen>& fields);

private:
    void OnEnable() override {}
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<TextLabel> gameTitleLabel;
    Ref<TextLabel> gameDescriptionLabel;
    Ref<Image> gameCover;
};

}  // namespace tavrik
