/*
 * Turns a behaviour type into its localized description; the strings stand in the order of the
 * enumerators, so both must change together.
 */
#include "behaviours/ai/ai_behavior_type.h"

#include <iterator>

#include "catalogue/localization/main_localization_service.h"

namespace tavrik {

std::string GetBehaviourDescription(AiBehaviorType type) {
    constexpr const char* Keys[] = {"Default behaviour.",
                                    "Stands in one place and will not move.",
                                    "Follows and defends the player.",
                                    "Patrols with waypoints.",
                                    "Always runs away from enemies.",
                                    "Roams around the map randomly.",
                                    "Always finds and attacks the enemies."};
    const auto index = static_cast<std::size_t>(type);
    // A number outside the enum, such as 7, falls back to index 0, "Default behaviour.".
    return Localize(Keys[index < std::size(Keys) ? index : 0]);
}

}  // namespace tavrik
