/*
 * Shows points as they are won, as one big popup or as small pooled ones near a target, and also
 * holds a counter that steps to its value and pops. While a result screen is up, new popups are
 * refused, and entering one hides the big popup. A small popup leaves the pool while it shows and
 * comes back through its onRemoved event. The counter keeps one routine for counting and one for
 * the pop, so each can be restarted alone.
 */
#include "ui/game/hud/feedback/get_poinz_overlay.h"

#include "core/sound/sound_manager.h"
#include "engine/animation/tween.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"
#include "ui/game/gui.h"
#include "ui/game/widgets/points.h"

namespace tavrik {

namespace {

bool IsShowingResult() {
    using enum GuiSubstate;
    return Gui::SubState == EditorVictory || Gui::SubState == EditorFailure || Gui::SubState == PlayVictory ||
           Gui::SubState == PlayFailure;
}

/// Rises past 1 and swings back.
float Overshoot(float t) {
    // The clamp lets callers pass more than 1 and get the end value, 1. Halfway, at 0.5, the
    // result is already about 1.05.
    t = Clamp01(t);
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

}  // namespace

TAVRIK_REGISTER(GetPoinzOverlay);

void GetPoinzOverlay::Describe(Fields<GetPoinzOverlay>& fields) {
    fields.Base<Panel>();
    fields.Required("poinzBig", &GetPoinzOverlay::poinzBig);
    fields.Required("poinzSmallPrefab", &GetPoinzOverlay::poinzSmallPrefab);
}

void GetPoinzOverlay::Initialization() {
    instance = this;
    // The overlay itself has to be active for its children to be seen, so just the big popup is
    // hidden.
    sceneObject->SetActive(true);
    poinzBig->sceneObject->SetActive(false);
}

void GetPoinzOverlay::OnSubStateChange() {
    if (instance && IsShowingResult()) {
        instance->poinzBig->sceneObject->SetActive(false);
    }
}

void GetPoinzOverlay::ShowAddedPoinzBig(int points) {
    // Zero shows nothing and plays no sound; a negative amount does get through.
    if (points != 0 && !IsShowingResult()) {
        SoundManager::Instance()->Play2DClip(SoundManager::Instance()->bigPoinzSound);
        poinzBig->DoPoinzBig(points);
    }
}

void GetPoinzOverlay::ShowAddedPoinzSmall(int points, Transform* target) {
    if (points == 0 || IsShowingResult()) {
        return;
    }
    SoundManager::Instance()->Play2DClip(SoundManager::Instance()->smallPoinzSound);
    if (poinzSmallPool.empty()) {
        poinzSmallPool.push_back(Instantiate(poinzSmallPrefab, transform));
        // Hooked up once, when the popup is made. Doing it at each use would put a popup into the
        // pool several times after its removal.
        poinzSmallPool.back()->onRemoved.Add(this, &GetPoinzOverlay::PoinzSmallToPool);
    }
    const Ref<PoinzSmall> popup = poinzSmallPool.back();
    // Taken out while it shows, so that a second call in the meantime gets another popup.
    poinzSmallPool.pop_back();
    popup->DoPoinzSmall(points, target);
}

void GetPoinzOverlay::PoinzSmallToPool(PoinzSmall* popup) {
    poinzSmallPool.emplace_back(popup);
    popup->sceneObject->SetActive(false);
}

Task<> GetPoinzOverlay::ShowAddedPoinzroutine() {
    FadeIn();
    co_await Seconds(0.5);
    FadeOut();
}

TAVRIK_REGISTER(AnimatedCounter);

void AnimatedCounter::Describe(Fields<AnimatedCounter>& fields) {
    fields.Required("valueLabel", &AnimatedCounter::valueLabel);
    fields.Add("counterSpeed", &AnimatedCounter::counterSpeed);
}

void AnimatedCounter::CountTo(int target) {
    // A new target takes over from the value now on the label, so the number doesn't jump.
    counterRoutine.Stop();
    counterRoutine = Count(target);
}

void AnimatedCounter::SetCounterValue(int value) {
    currentValue = value;
    valueLabel->SetPlainText(std::to_string(value));
}

Task<> AnimatedCounter::Count(int target) {
    // From 3 to 5 it shows 4, then 5, then pops; a lower target counts down the same way. If the
    // value is already right, it pops without waiting.
    while (currentValue != target) {
        co_await Seconds(1 / counterSpeed);
        SetCounterValue(currentValue + (target > currentValue ? 1 : -1));
    }
    DoPopout();
}

void AnimatedCounter::DoPopout() {
    popoutRoutine.Stop();
    popoutRoutine = Popout();
}

Task<> AnimatedCounter::Popout() {
    co_await Tween(this, {.seconds = 1.f / 7, .ease = Ease::Linear}, [this](float progress) {
        // The sine is 0 at both ends, so the label starts and finishes at its normal size.
        // Overshoot gets progress times Pi and so reaches its clamp after about a third of the
        // way; at half way the size is 1.5.
        const float size = LerpUnclamped(1, 1 + 0.5f * std::sin(progress * Pi), Overshoot(progress * Pi));
        valueLabel->transform->SetLocalScale({size, size, 1});
    });
}

TAVRIK_REGISTER(CoinzCounterOverlay);

void CoinzCounterOverlay::Describe(Fields<CoinzCounterOverlay>& fields) {
    fields.Required("counter", &CoinzCounterOverlay::counter);
}

}  // namespace tavrik
