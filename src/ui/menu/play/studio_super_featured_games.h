#pragma once

#include "engine/ui/events/pointer_listeners.h"
#include "ui/menu/play/super_featured_game_card.h"

namespace tavrik {

class ScrollView;
class TextLabel;

/// A featured game in the desktop's strip, with its title and counts. Its video plays under the mouse.
class StudioSuperFeaturedGameCard : public SuperFeaturedGameCard,
                                    public PointerEnterListener,
                                    public PointerExitListener {
public:
    static void Describe(Fields<StudioSuperFeaturedGameCard>& fields);

    void Initialize(const SuperFeaturedGame& featuredGame) override;
    void InjectEvents(Handler<> hoverEnter, Handler<> hoverExit);
    void PlayVideo() override;
    void StopVideo() override;
    void OpenGameScreen() { featured.Open(); }
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

private:
    void FadeVideo(float alpha);

    Ref<TextLabel> featuredGameLikes;
    Ref<TextLabel> featuredGamePlays;
    Ref<TextLabel> title;
    Ref<CanvasGroup> videoCanvasGroup;
    Handler<> onCardHoverEnter;
    Handler<> onCardHoverExit;
    TaskHandle videoFade;
};

/// The desktop's featured games, side by side. Their videos take turns.
class StudioSuperFeaturedGames : public Component {
public:
    static constexpr float TimeUntilNextVideo = 8;

    static void Describe(Fields<StudioSuperFeaturedGames>& fields);

    Task<> Init();
    void StartVideoSequence(int index);

private:
    void AddCard(const SuperFeaturedGame& featured);
    /// By one card: -1 is left and 1 right.
    void Navigate(int direction);
    void UpdateArrows();
    Task<> PlayVideosInTurn();
    void PauseVideoSequence();

    Ref<StudioSuperFeaturedGameCard> superFeaturedGameCard;
    Ref<ScrollView> scrollRect;  ///< Its content is a row.
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;

    std::vector<Ref<StudioSuperFeaturedGameCard>> cards;
    bool isInitialized = false;
    int playingVideoIndex = 0;
    TaskHandle playingVideoRoutine;
};

}  // namespace tavrik
