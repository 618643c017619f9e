#pragma once

#include "backend/records/game_data.h"
#include "engine/animation/tween.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class CachedVideoPlayer;
class CanvasGroup;
class Image;

/// A featured game, with the address of its preview.
struct SuperFeaturedGame {
    /// Throws when the request fails, or brings none.
    static Task<std::vector<SuperFeaturedGame>> FetchAll();

    std::string PlaysText() const;
    std::string LikesText() const;
    /// Opens the game's page.
    void Open() const;

    GameData game;
    std::string videoPreview;
};

/// A featured game's cover, under its preview video if it has one.
class SuperFeaturedGameCard : public UiComponent {
public:
    static void Describe(Fields<SuperFeaturedGameCard>& fields);

    virtual void Initialize(const SuperFeaturedGame& featuredGame);
    virtual void PlayVideo();
    virtual void StopVideo();
    void FadeIn(float seconds) { Fade(1, seconds); }
    /// Then the video stops.
    void FadeOut(float seconds) { Fade(0, seconds); }

protected:
    SuperFeaturedGame featured;

private:
    void OnWake() override;
    void OnEnable() override;
    Task<> LoadCover();
    void Fade(float alpha, float seconds);

    Ref<Image> featuredGameImage;
    Ref<CachedVideoPlayer> cachedVideoPlayer;
    Ref<Image> videoImage;
    Ref<CanvasGroup> canvasGroup;
    bool playAutomatically = true;
    TaskHandle coverLoad;
    TaskHandle fade;
};

}  // namespace tavrik
