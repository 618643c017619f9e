/*
 * Stores whether the super-likes introduction was seen, leads players to the super likes in the
 * shop, shows the two error dialogues and animates the spend panel's star. Both exits of the
 * introduction panel set the stored flag before hiding it. The star's fades and particle spin run
 * as routines over shared alpha and speed values, so an opposing routine is stopped before a new
 * one starts.
 */
#include "ui/menu/shop/super_likes_ui.h"

#include "catalogue/localization/main_localization_service.h"
#include "core/messages/messages.h"
#include "engine/animation/tween.h"
#include "engine/io/preferences.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/shop/shop_screen.h"

namespace tavrik {

bool SuperLikesUI::HasUserSeenIntroduction() {
    // A key that was never written reads as 0, so a new player counts as not having seen the
    // introduction.
    return Preferences::GetInt(IntroductionKey, 0) > 0;
}

void SuperLikesUI::UserHasSeenIntroduction() {
    Preferences::SetInt(IntroductionKey, 1);
}

void SuperLikesUI::ResetIntroductionFlag() {
    Preferences::SetInt(IntroductionKey, 0);
}

void SuperLikesUI::ShowFeatureIntroductionPanel() {
    UiManager::OpenPanel<SuperLikesIntroductionPanel>(UiLayer::Popup);
}

void SuperLikesUI::GoToSuperLikesInShop() {
    // An open shop only needs to scroll, so it gets a message. Otherwise the anchor travels in the
    // opening data.
    if (UiManager::IsPanelOpen<ShopScreen>()) {
        MessageBroker::Instance().Publish(ScrollToSuperLikesInShopEvent{});
    } else {
        UiManager::OpenPanel<ShopScreen>(
            ShopScreenUiData{.SubPanel = ShopSubPanels::None, .TargetAnchor = ShopCategoryAnchor::SuperLikes},
            UiLayer::Menu2);
    }
}

void SuperLikesUI::ShowUnknownErrorDialogue() {
    Modal::ShowModal({.title = Localize("shop.superlikes.error.unknown.title"),
                      .message = Localize("shop.superlikes.error.unknown.message"),
                      .primaryLabel = Localize("shop.superlikes.error.unknown.confirm_button"),
                      .type = Modal::ModalType::Error});
}

void SuperLikesUI::ShowNotEnoughCoinsErrorDialogue() {
    Modal::ShowModal({.title = Localize("notification.error.not_enough_coins.title"),
                      .message = Localize("notification.error.not_enough_coins.purchase_message"),
                      .primaryLabel = Localize("Ok"),
                      .type = Modal::ModalType::Error});
}

TAVRIK_REGISTER(SuperLikesIntroductionPanel);
TAVRIK_REGISTER(ImageFader);

void SuperLikesIntroductionPanel::Describe(Fields<SuperLikesIntroductionPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Close", &SuperLikesIntroductionPanel::Close);
    fields.Method("GetFreeSuperLike", &SuperLikesIntroductionPanel::GetFreeSuperLike);
}

void SuperLikesIntroductionPanel::Close() {
    SuperLikesUI::UserHasSeenIntroduction();
    Hide();
}

void SuperLikesIntroductionPanel::GetFreeSuperLike() {
    SuperLikesUI::UserHasSeenIntroduction();
    SuperLikesUI::GoToSuperLikesInShop();
    Hide();
}

void ImageFader::Describe(Fields<ImageFader>& fields) {
    fields.Required("backgroundImage", &ImageFader::backgroundImage);
    fields.Required("image", &ImageFader::image);
    fields.Add("particleSystem", &ImageFader::particleSystem);
    fields.Add("fadeTime", &ImageFader::fadeTime);
}

// Fills the canvas groups that every later fade dereferences, so AddSuperLike relies on this
// having run.
void ImageFader::OnFirstFrame() {
    backgroundGroup = backgroundImage->GetComponent<CanvasGroup>();
    imageGroup = image->GetComponent<CanvasGroup>();
    StartRoutine(FadeIn(imageGroup, fullOpacityAlpha, canvasFadeInDelayTime));
    backgroundFade = StartRoutine(FadeIn(backgroundGroup, backgroundFadeInTargetAlpha, backgroundFadeInDelayTime));
}

// fadeTime is the time for a whole step from 0 to 1, so shorter ways take less: with 2 seconds,
// going from 0 to 0.4 takes 0.8 seconds after the delay. The clamp lands exactly on the target,
// and an alpha already at or above it stays as it is.
Task<> ImageFader::FadeIn(Ref<CanvasGroup> group, float target, float delay) {
    co_await Seconds(delay);
    while (group->alpha < target) {
        group->alpha = std::min(target, group->alpha + DeltaTimeOf(TimeBase::Game) / fadeTime);
        co_await NextFrame();
    }
}

Task<> ImageFader::FadeOut(Ref<CanvasGroup> group, float target, float delay) {
    co_await Seconds(delay);
    while (group->alpha > target) {
        group->alpha = std::max(target, group->alpha - DeltaTimeOf(TimeBase::Game) / fadeTime);
        co_await NextFrame();
    }
}

void ImageFader::AddSuperLike() {
    // A spin-down left from the last super like would pull the speed down while the new effect
    // pushes it up.
    StopAllRoutines();
    addSuperLikesEffect = StartRoutine(AddSuperLikesEffect());
}

Task<> ImageFader::AddSuperLikesEffect() {
    co_await NextFrame();
    backgroundFade = StartRoutine(FadeIn(backgroundGroup, fullOpacityAlpha, backgroundFadeInDelayTime));
    if (particleSystem) {
        // From speed 1 to 8 at 8 per second takes about 0.875 seconds, and an effect that starts
        // at a higher speed finishes sooner.
        while (particleSystem->simulationSpeed < particlesMaxTargetSimulationSpeed) {
            particleSystem->simulationSpeed =
                std::min(particlesMaxTargetSimulationSpeed,
                         particleSystem->simulationSpeed + DeltaTimeOf(TimeBase::Game) * particlesTimeScale);
            co_await NextFrame();
        }
    }
    // The fade-in waits half a second first, so it is often still short of full when the spin-up
    // ends. It is stopped and the alpha set outright, or it would work against the fade-out on the
    // same group.
    backgroundFade.Stop();
    backgroundGroup->alpha = fullOpacityAlpha;
    backgroundFade = StartRoutine(FadeOut(backgroundGroup, backgroundFadeOutTargetAlpha, backgroundFadeDelayTime));
    StopParticleSpin();
    addSuperLikesEffect = {};
}

void ImageFader::StopParticleSpin() {
    // Two spin-downs at once would each lower the speed every frame and halve the time it takes.
    stopParticleSpinEffect.Stop();
    stopParticleSpinEffect = StartRoutine(SpinDown());
}

Task<> ImageFader::SpinDown() {
    co_await NextFrame();
    if (particleSystem) {
        while (particleSystem->simulationSpeed > particlesDefaultTargetSimulationSpeed) {
            particleSystem->simulationSpeed =
                std::max(particlesDefaultTargetSimulationSpeed,
                         particleSystem->simulationSpeed - DeltaTimeOf(TimeBase::Game) * particlesTimeScale);
            co_await NextFrame();
        }
    }
    stopParticleSpinEffect = {};
}

}  // namespace tavrik
