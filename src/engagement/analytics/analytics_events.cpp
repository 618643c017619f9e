/*
 * Builds the two analytics event names that vary with a tutorial or step, putting its snake-case
 * form into a fixed pattern.
 */
#include "engagement/analytics/analytics_events.h"

#include "backend/web/web_utils.h"

namespace tavrik {

std::string TavrikAnalyticsEvents::TutorialStep(std::string_view step) {
    return "tutorial_step_" + SnakeCaseHelper::GetSnakeCase(step);
}

std::string TavrikAnalyticsEvents::TutorialCompleted(std::string_view tutorial) {
    return "tutorial_" + SnakeCaseHelper::GetSnakeCase(tutorial) + "_completed";
}

}  // namespace tavrik
