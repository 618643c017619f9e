/*
 * Decides which features are on in a web page: the configured defaults apply first, and then
 * parameters of the page's address may override them. Off the web, IsFeatureEnabled answers true
 * for every feature.
 */
#include "core/config/web_feature_toggles_config.h"

#include <algorithm>

#include "core/config/launch_options.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(WebFeatureTogglesConfig);

void WebFeatureTogglesConfig::WebConfig::Describe(Fields<WebConfig>& fields) {
    fields.Required("WebPageAttribute", &WebConfig::WebPageAttribute);
    fields.Add("Feature", &WebConfig::Feature);
}

void WebFeatureTogglesConfig::FeatureState::Describe(Fields<FeatureState>& fields) {
    fields.Add("Feature", &FeatureState::Feature);
    fields.Add("State", &FeatureState::State);
}

void WebFeatureTogglesConfig::Describe(Fields<WebFeatureTogglesConfig>& fields) {
    fields.Add("configs", &WebFeatureTogglesConfig::configs);
    fields.Add("defaultFeatureStates", &WebFeatureTogglesConfig::defaultFeatureStates);
}

bool WebFeatureTogglesConfig::IsFeatureEnabled(Feature feature) const {
    const LaunchOptions& launch = LaunchOptions::Current();
    // A run without a page address gets one made from its slug, so the same rules can be applied:
    // "maze" gives "?game=maze".
    return !TavrikPlatform::IsWeb() ||
           IsFeatureEnabledAt(launch.pageAddress.empty() ? "?game=" + UrlEscape(launch.gameSlug) : launch.pageAddress,
                              feature);
}

bool WebFeatureTogglesConfig::IsFeatureEnabledAt(std::string_view pageAddress, Feature feature) const {
    // A feature that no default mentions starts as off. If several entries name it, the last one
    // decides.
    bool isEnabled = false;
    for (const FeatureState& entry : defaultFeatureStates) {
        if (entry.Feature == feature) {
            isEnabled = entry.State;
        }
    }
    for (const WebConfig& config : configs) {
        const auto value = QueryParameter(pageAddress, config.WebPageAttribute);
        // A parameter that is absent leaves the state alone, and so does one whose entry does not
        // list this feature.
        if (value && std::ranges::count(config.Feature, feature) > 0) {
            // Only "true", in any letter case, turns the feature on; another value, such as "1",
            // turns it off. Later entries override earlier ones.
            isEnabled = EqualsIgnoringCase(*value, "true");
        }
    }
    return isEnabled;
}

const WebFeatureTogglesConfig& WebFeatureTogglesService::Config() {
    return *ResourceSet::App().Load<WebFeatureTogglesConfig>("config/web_feature_toggles");
}

bool WebFeatureTogglesService::IsStudioFeaturePlayScreenEnabled() {
    // The edition is checked first, so the configuration is not loaded here outside Studio.
    return TavrikProduct::IsStudio() && Config().IsFeatureEnabled(Feature::PlayScreen);
}

}  // namespace tavrik
