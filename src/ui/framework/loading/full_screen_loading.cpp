/*
 * Writes the cover's line of text from a localization key, either alone or with a percentage
 * worked out from a step count. `loadingText` comes from the template and has to be bound before
 * either overload runs.
 */
#include "ui/framework/loading/full_screen_loading.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(FullScreenLoading);

void FullScreenLoading::Describe(Fields<FullScreenLoading>& fields) {
    fields.Base<UIPanel>();
    fields.Required("loadingText", &FullScreenLoading::loadingText);
}

void FullScreenLoading::SetLoadingText(std::string_view key) {
    loadingText->SetText(Localize(key));
}

void FullScreenLoading::SetLoadingText(std::string_view key, int currentStep, int totalSteps) {
    // Step 1 of 4 gives a share of 0.25, which is shown as "25%" after the localized text.
    const float share = InverseLerp(0, static_cast<float>(totalSteps), static_cast<float>(currentStep));
    loadingText->SetText(Format("{0} {1}%", Localize(key), RoundToInt(share * 100)));
}

}  // namespace tavrik
