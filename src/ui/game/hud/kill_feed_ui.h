#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class CanvasGroup;
class TextLabel;
class UiRect;
class X_Asset;

/// One row of the kill feed. It fades in, stays a while, fades out and deactivates itself.
class KillFeedElement : public Component {
public:
    static void Describe(Fields<KillFeedElement>& fields);

    bool IsHiding = false;

    void SetKillFeedElement(X_Asset& victim, X_Asset& killer);
    void HideKillFeedElement(bool forceHide);

private:
    void ShowName(TextLabel& label, X_Asset& asset) const;
    Task<> ShowForAWhile();
    Task<> FadeOut();

    float activeDuration = 4;
    float fadeInSpeed = 10;
    float fadeOutSpeed = 2;
    int maxPlayerNameLength = 10;
    Ref<SceneObject> isPlayerBorder;
    Ref<TextLabel> killerNameText;
    Ref<TextLabel> victimNameText;
    Ref<CanvasGroup> canvasGroup;
};

/// The latest eliminations between players.
class KillFeedUI : public Component {
public:
    static void Describe(Fields<KillFeedUI>& fields);

    void Init();
    void RegisterKill(X_Asset* killer, X_Asset* victim);
    void ResetKillFeed();
    void SetAnchors();
    /// While something lies over the feed, such as the scoreboard, it keeps its rows but shows none.
    void SetCovered(bool covered);

private:
    Ref<KillFeedElement> TakeRow();

    Ref<KillFeedElement> killFeedElementPrefab;
    int maxElements = 3;
    Vector2 anchorLandscape{-230, 150};
    Vector2 anchorPortrait{-15, -180};
    std::vector<Ref<KillFeedElement>> killFeedElements;  ///< The one used last comes first.
    bool isCovered = false;
};

}  // namespace tavrik
