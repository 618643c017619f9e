/*
 * Shows one stat as an upper-case name, a rounded number and a fill that glides to the value's
 * share of the maximum.
 */
#include "multiplayer/lobby/generic_stats_bar.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(GenericStatsBar);

void GenericStatsBar::Describe(Fields<GenericStatsBar>& fields) {
    fields.Required("nameText", &GenericStatsBar::nameText);
    fields.Required("valueText", &GenericStatsBar::valueText);
    fields.Required("fill", &GenericStatsBar::fill);
}

void GenericStatsBar::SetBarValue(const std::string& barName, std::optional<float> value, float maximum,
                                  bool isInfinity) {
    constexpr float TransitionSpeed = 0.3f;
    sceneObject->SetActive(value.has_value());
    if (!value) {
        return;
    }
    nameText->SetText(ToUpper(barName));
    // Rounds to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
    valueText->SetText(isInfinity ? "∞" : ToText(std::nearbyint(*value * 10.0) / 10));
    // A value of 30 with a maximum of 120 fills 0.25; infinity fills the bar whatever the maximum.
    const float share = isInfinity ? 1 : InverseLerp(0, maximum, *value);
    // The old glide must stop first, or two would write fillAmount. The new one starts from
    // wherever the fill stands.
    glide.Stop();
    glide = Tween(this, {.seconds = TransitionSpeed, .ease = Ease::InOutSine, .time = TimeBase::Real},
                  [this, from = fill->fillAmount, share](float t) { fill->fillAmount = Lerp(from, share, t); });
}

}  // namespace tavrik
