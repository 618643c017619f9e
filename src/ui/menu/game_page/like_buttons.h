#pragma once

#include <string>

#include "backend/records/game_data.h"
#include "ui/framework/buttons/tavrik_button.h"

namespace tavrik {

class ParticleSystem;
class TextLabel;

/// Likes the game on the game page, or takes the like back.
class GameLikeButton : public Component {
public:
    static void Describe(Fields<GameLikeButton>& fields);

    bool isReady = false;  ///< Whether the user likes the game is known.

    /// Asks the backend, unless it is ready.
    void InitlikeButton(const GameData& game);
    void ResetView();
    void SetLikeImage(bool liked);
    void OnLikeButtonClicked();

private:
    Task<> FetchLikeState(bool listedAsLiked);
    Task<> ToggleLike();
    void Confirm(bool liked);

    Ref<SceneObject> liked;
    Ref<TextLabel> likeCount;
    std::string gameId;
    std::string gameSlug;
    bool isLiked = false;  ///< As the backend last confirmed it.
    TaskHandle request;
};

/// Shows a game's super likes, and leads to giving some.
class GameSuperLikeButton : public Component {
public:
    static constexpr const char* fontColorTotalSuperLikes = "#FFFFFF66";

    static void Describe(Fields<GameSuperLikeButton>& fields);

    GameData gameData;

    void Initialize(const GameData& game);
    void UpdateSuperLikesDisplay() { SetSuperLikeCount(gameData.superLikes); }
    void SetSuperLikeCount(int total);
    void OpenSpendPanel();
    void OnSuperLikesSpent();
    void SetIconActive(bool active);

private:
    void OnEnable() override { SetIconActive(false); }

    Ref<SceneObject> iconInactive;
    Ref<SceneObject> iconActive;
    Ref<TextLabel> likeCount;
    Ref<ParticleSystem> particleEffect;
};

/// Likes the game being played, from its result screens.
class QuickLikeButton : public TavrikButton {
public:
    static void Describe(Fields<QuickLikeButton>& fields);

    void OnClick() override;

private:
    void OnEnable() override { Refresh(); }
    void Refresh();
    static Task<> OnPress(Ref<QuickLikeButton> self, GameData game);

    Ref<SceneObject> liked;
};

}  // namespace tavrik
