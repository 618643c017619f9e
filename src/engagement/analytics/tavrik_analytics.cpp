/*
 * Queues analytics events and sends them to two sinks once consent and start-up allow it. Every
 * public logging call ends in one shared MobileAnalytics object, whose CacheAndSendEvent appends
 * the event and, if the conditions hold, empties the whole queue in order. Nothing watches for the
 * conditions to become true: events wait until another one is recorded. The queue has no lock and
 * lives only in memory.
 */
#include "engagement/analytics/tavrik_analytics.h"

#include <deque>

#include "backend/accounts/authenticator.h"
#include "backend/cloud/cloud_manager.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "engagement/analytics/engine_analytics.h"
#include "engine/io/format.h"
#include "engine/object/immortal.h"
#include "hosted/cloud_analytics.h"

namespace tavrik {
namespace {

// For a user who never consents, the cache would grow for the whole run.
constexpr size_t MaxCachedEvents = 10'000;

struct CachedAnalyticsEvent {
    std::string EventName;
    AnalyticsParameters Parameters;
};

/// Holds events back until they may be sent.
class MobileAnalytics {
public:
    // The event is queued before any check, so one recorded too early is kept. Events are added
    // singly, so testing for equality is enough to hold the limit: at 10,000 the oldest makes room
    // for the new one.
    void CacheAndSendEvent(CachedAnalyticsEvent event) {
        if (cachedEvents.size() == MaxCachedEvents) {
            cachedEvents.pop_front();
        }
        cachedEvents.push_back(std::move(event));
        if (EnsureInitialization(cachedEvents.back().EventName) && CanSendEvents()) {
            ExecuteCachedEvents();
        }
    }

    void LogScreenView(std::string screenName) {
        // Unlike other events, a screen view that comes before the cloud is ready is dropped, and
        // it does not become the previous screen either.
        if (!EnsureInitialization("screen_view/" + screenName)) {
            return;
        }
        AnalyticsParameters parameters{{"screenName", screenName}};
        // Viewing GameScreen and then BuildScreen sends the second event with GameScreen as its
        // previous screen; the first view of a run has no such parameter.
        if (!analyticsPreviousScreen.empty()) {
            parameters.Set("cloud_previous_screen", analyticsPreviousScreen);
        }
        analyticsPreviousScreen = std::move(screenName);
        CacheAndSendEvent({TavrikAnalyticsEvents::ScreenView, std::move(parameters)});
    }

private:
    static bool EnsureInitialization(const std::string& eventName) {
        const bool isReady = CloudManager::CloudInitTask().Succeeded();
        if (!isReady) {
            Logging::LogError("You can not use Analytics before Cloud is initialized! Attempting to to log event " +
                              eventName);
        }
        return isReady;
    }

    static bool CanSendEvents() {
        // An unset callback counts as a refusal, so events are held until the upper layers have
        // installed both.
        const auto holds = [](const std::function<bool()>& condition) { return condition && condition(); };
        return CloudManager::HasInit() &&
               TavrikPreferenceUtils::GetAgeValidationStatus() != AgeGateStatus::NotValidated &&
               holds(TavrikAnalytics::isGdprCheckCompleted) && holds(TavrikAnalytics::hasInitializedServices);
    }

    // If a sink throws, the event in hand is gone, but the rest stay queued for the next attempt.
    void ExecuteCachedEvents() {
        while (!cachedEvents.empty()) {
            // Taken out first, so that no failure can have an event delivered twice.
            const CachedAnalyticsEvent event = std::move(cachedEvents.front());
            cachedEvents.pop_front();
            Logging::Log("[Analytics] Log event " + event.EventName, LogLevel::Debug);
            CloudManager::Analytics()->LogEvent(event.EventName, event.Parameters);
            // This sink ignores events until it is initialised, and the event has already left the
            // queue, so it is not offered again later.
            EngineAnalytics::LogEvent(event.EventName, event.Parameters);
        }
    }

    std::deque<CachedAnalyticsEvent> cachedEvents;
    std::string analyticsPreviousScreen;
};

}  // namespace

void TavrikAnalytics::LogEvent(std::string name) {
    LogParameterEvent(std::move(name), {});
}

void TavrikAnalytics::LogStringEvent(std::string name, std::string parameterName, std::string value) {
    LogParameterEvent(std::move(name), {{std::move(parameterName), std::move(value)}});
}

void TavrikAnalytics::LogParameterEvent(std::string name, AnalyticsParameters parameters) {
    Immortal<MobileAnalytics>().CacheAndSendEvent({std::move(name), std::move(parameters)});
}

void TavrikAnalytics::LogGameEvent(std::string name, AnalyticsParameters parameters) {
    // Without a provider the event still goes out, with empty texts and a duration of 0.
    const AnalyticsPlaySession session = currentPlaySession ? currentPlaySession() : AnalyticsPlaySession();
    parameters.Set("gameId", session.gameId);
    parameters.Set("gameSlug", session.gameSlug);
    parameters.Set("gamePlaySessionId", session.id);
    // A float holds whole seconds exactly up to 16,777,216, far longer than a play session.
    parameters.Set("duration", static_cast<float>(session.duration));
    parameters.Set("status", session.status);
    parameters.Set("userId", session.userId);
    parameters.Set("withUserAvatar", session.withUserAvatar);
    // The name is copied here, not moved, because the log line below still needs it.
    LogParameterEvent(name, std::move(parameters));
    Logging::Log(Format("[Analytics] Log game event \"{0}\", status: {1}", name, session.status), LogLevel::Debug);
}

void TavrikAnalytics::LogGameEvent(std::string name, const PerformanceSummary& summary) {
    const auto& [frames, memory] = summary;
    // Naming AnalyticsParameters selects the other overload, which adds the session's fields. The
    // memory median is left out; PerformanceDiagnostics sets it equal to the mean.
    LogGameEvent(std::move(name), AnalyticsParameters{{"performanceFpsMin", frames.Minimum},
                                                      {"performanceFpsMax", frames.Maximum},
                                                      {"performanceFpsAvg", frames.Mean},
                                                      {"performanceFpsMedian", frames.Median},
                                                      {"performanceMemoryMin", memory.Minimum},
                                                      {"performanceMemoryMax", memory.Maximum},
                                                      {"performanceMemoryAvg", memory.Mean}});
}

void TavrikAnalytics::LogScreenViewEvent(std::string screenName) {
    Immortal<MobileAnalytics>().LogScreenView(std::move(screenName));
}

std::string TavrikAnalytics::Username() {
    return Authenticator::HasUsername() ? Authenticator::CurrentUser.username : "Anonymous";
}

}  // namespace tavrik
