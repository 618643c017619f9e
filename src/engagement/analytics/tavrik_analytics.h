#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engagement/analytics/analytics_events.h"
#include "engagement/analytics/performance_summary.h"
#include "hosted/analytics_parameters.h"

namespace tavrik {

/// What a game event tells of the play session.
struct AnalyticsPlaySession {
    std::string id;
    std::string gameId;
    std::string gameSlug;
    std::string userId;
    std::string status;
    std::int64_t duration = 0;  ///< Seconds.
    bool withUserAvatar = false;
};

/// Records product analytics, from anywhere and at any time. Events wait in memory until the user has passed the age
/// gate and consented; the next one recorded then takes them all along, oldest first.
class TavrikAnalytics {
public:
    static void LogEvent(std::string name);
    static void LogStringEvent(std::string name, std::string parameterName, std::string value);
    static void LogParameterEvent(std::string name, AnalyticsParameters parameters);
    /// These two add the play session's fields.
    static void LogGameEvent(std::string name, AnalyticsParameters parameters = {});
    static void LogGameEvent(std::string name, const PerformanceSummary& summary);
    static void LogScreenViewEvent(std::string screenName);

    /// The value of every "username" parameter: the user's name, or "Anonymous".
    static std::string Username();

    // What analytics asks of the layers above it. While one of the first two is unset, nothing is sent.
    static inline std::function<bool()> isGdprCheckCompleted;
    static inline std::function<bool()> hasInitializedServices;
    static inline std::function<AnalyticsPlaySession()> currentPlaySession;
};

}  // namespace tavrik
