#pragma once

#include "engine/tasks/cancellation.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class CanvasGroup;
class ParticleSystem;

/// What every super-likes screen shares: the introduction's flag, the way to them in the shop, and the two errors.
namespace SuperLikesUI {

inline constexpr const char* IntroductionKey = "HasSeenSuperLikesIntroduction";

bool HasUserSeenIntroduction();
void UserHasSeenIntroduction();
void ResetIntroductionFlag();
void ShowFeatureIntroductionPanel();
/// Scrolls the open shop to its super likes, or opens it there.
void GoToSuperLikesInShop();
void ShowUnknownErrorDialogue();
void ShowNotEnoughCoinsErrorDialogue();

}  // namespace SuperLikesUI

/// One page that says what super likes are, and leads to a free one.
class SuperLikesIntroductionPanel : public AnimatedPanel {
public:
    static void Describe(Fields<SuperLikesIntroductionPanel>& fields);
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

    void Close();
    void GetFreeSuperLike();
};

/// The spend panel's star: fades in, and spins its particles up each time a super like is added.
class ImageFader : public Component {
public:
    static constexpr float fullOpacityAlpha = 1;
    static constexpr float canvasFadeInDelayTime = 0.3f;
    static constexpr float backgroundFadeInDelayTime = 0.5f;
    static constexpr float backgroundFadeInTargetAlpha = 0.4f;
    static constexpr float backgroundFadeDelayTime = 0.3f;
    static constexpr float backgroundFadeOutTargetAlpha = 0.5f;
    static constexpr float particlesDefaultTargetSimulationSpeed = 1;
    static constexpr float particlesMaxTargetSimulationSpeed = 8;
    static constexpr float particlesTimeScale = 8;

    static void Describe(Fields<ImageFader>& fields);

    void AddSuperLike();
    void StopParticleSpin();

private:
    void OnFirstFrame() override;
    Task<> FadeIn(Ref<CanvasGroup> group, float target, float delay);
    Task<> FadeOut(Ref<CanvasGroup> group, float target, float delay);
    Task<> AddSuperLikesEffect();
    Task<> SpinDown();

    Ref<SceneObject> backgroundImage;
    Ref<SceneObject> image;
    Ref<ParticleSystem> particleSystem;
    float fadeTime = 2;
    Ref<CanvasGroup> backgroundGroup;
    Ref<CanvasGroup> imageGroup;
    TaskHandle backgroundFade;
    TaskHandle addSuperLikesEffect;
    TaskHandle stopParticleSpinEffect;
};

}  // namespace tavrik
