#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/resources.h"

namespace tavrik {

enum class Feature { PlayScreen };

/// Switches features of the web player on or off by the parameters of its page's address.
class WebFeatureTogglesConfig : public ConfigAsset {
public:
    struct WebConfig {
        static void Describe(Fields<WebConfig>& fields);

        std::string WebPageAttribute;
        std::vector<tavrik::Feature> Feature;
    };

    struct FeatureState {
        static void Describe(Fields<FeatureState>& fields);

        tavrik::Feature Feature = tavrik::Feature::PlayScreen;
        bool State = false;
    };

    static void Describe(Fields<WebFeatureTogglesConfig>& fields);

    // In both lists a later entry wins.
    std::vector<WebConfig> configs;
    std::vector<FeatureState> defaultFeatureStates;

    /// The other editions have every feature. The web player's one parameter is its game.
    bool IsFeatureEnabled(Feature feature) const;
    bool IsFeatureEnabledAt(std::string_view pageAddress, Feature feature) const;
};

namespace WebFeatureTogglesService {
const WebFeatureTogglesConfig& Config();
bool IsStudioFeaturePlayScreenEnabled();
}  // namespace WebFeatureTogglesService

}  // namespace tavrik
