/*
 * Copies an asset's health into a fill image, a trailing white bar and an optional number, eased
 * in LateUpdate or at once through SetFillValues(false).
 */
#include "assets/gameplay/combat/health_bar.h"

#include <algorithm>
#include <string>
#include <utility>

#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "engine/math/scalar.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(HealthBar);

void HealthBar::Describe(Fields<HealthBar>& fields) {
    fields.Required("whiteBar", &HealthBar::whiteBar);
    fields.Required("healthImage", &HealthBar::healthImage);
    fields.Add("hpText", &HealthBar::hpText);
}

void HealthBar::Initialization(X_Asset* asset) {
    HealthAsset = asset;
}

void HealthBar::SetActive(bool active) {
    sceneObject->SetActive(active);
}

void HealthBar::LateUpdate() {
    SetFillValues(true);
}

void HealthBar::SetFillValues(bool ease) {
    constexpr float LagRate = 2.7f;
    constexpr float RestingGap = 0.05f;
    if (!HealthAsset || !HealthAsset->Health) {
        return;
    }
    const X_Health& health = *HealthAsset->Health;
    const float fill = Clamp01(health.HPFill());
    // Lerp covers just a share of the remaining way, so the target lies 0.05 below the fill to let
    // the white bar pass under it. After a drop from 1 to 0.6 the target is 0.55, and a frame of
    // 0.02 s brings the bar to about 0.976.
    whiteBar->fillAmount =
        ease ? Lerp(whiteBar->fillAmount, Clamp01(fill - RestingGap), Clock::DeltaTime() * LagRate) : fill;
    healthImage->fillAmount = fill;
    // The text is rebuilt only on a change; 99.7 shows as 99, and negative values show as 0.
    if (hpText && std::exchange(lastHitPoints, health.CurrentHitpoints) != health.CurrentHitpoints) {
        hpText->SetPlainText(std::to_string(std::max(FloorToInt(health.CurrentHitpoints), 0)));
    }
}

}  // namespace tavrik
