/*
 * Fetches a map of text values, keeps it in a cache file and answers lookups from it. FetchAsync
 * fills only the fetched map; Activate copies it to the active one, which GetValue reads before
 * the defaults, so values change when the app chooses. Both steps save the cache, and the
 * constructor reads it back. Service and JSON errors of a fetch end up in info instead of reaching
 * the caller.
 */
#include "hosted/cloud_remote_config.h"

#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/record.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr int ThrottledStatus = 429;
constexpr double ThrottleSeconds = 60;

struct RemoteConfigCache {
    std::string rootUrl;
    DateTime fetchTime;
    CloudRemoteConfig::Values fetched;
    CloudRemoteConfig::Values active;
    TAVRIK_RECORD(rootUrl, fetchTime, fetched, active)
};

RemoteConfigCache ReadRemoteConfigCache(const std::string& file) {
    try {
        return FromJsonText<RemoteConfigCache>(ReadFile(file));
    } catch (const IoError&) {
        // Missing or damaged, it is filled by the next fetch.
        return {};
    }
}

template <class T>
T RequireRemoteValue(std::optional<T> value, const std::string& text, const char* kind) {
    if (!value) {
        throw std::invalid_argument(Format("RemoteConfigValue '{0}' is not a {1} value", text, kind));
    }
    return *value;
}

// Case does not matter: "YES" gives true and "Off" false. "2" is in neither list, so it gives
// nullopt and BooleanValue throws.
std::optional<bool> ParseRemoteFlag(const std::string& text) {
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"}) {
        if (EqualsIgnoringCase(text, yes)) {
            return true;
        }
    }
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""}) {
        if (EqualsIgnoringCase(text, no)) {
            return false;
        }
    }
    return std::nullopt;
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
    return RequireRemoteValue(ParseRemoteFlag(StringValue), StringValue, "boolean");
}

double RemoteConfigValue::DoubleValue() const {
    return RequireRemoteValue(ParseDouble(StringValue), StringValue, "number");
}

std::int64_t RemoteConfigValue::LongValue() const {
    return RequireRemoteValue(ParseInt64(StringValue), StringValue, "whole number");
}

CloudRemoteConfig::CloudRemoteConfig(std::string root, std::string file)
    : rootUrl(std::move(root)), cacheFile(std::move(file)) {
    // A cache that came from another server is passed over, and the next save overwrites it.
    if (RemoteConfigCache cache = ReadRemoteConfigCache(cacheFile); cache.rootUrl == rootUrl) {
        info = {.FetchTime = cache.fetchTime, .Status = LastFetchStatus::Success};
        fetched = std::move(cache.fetched);
        active = std::move(cache.active);
    }
}

Task<> CloudRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    // With an expiration of 3600, an age of 1200 ends here, while 3600 goes on to the service. A
    // negative age means that the clock was set back, and the values then count as stale. An
    // expiration of 0 rules the cache out.
    if (const double age = DateTime::Now() - info.FetchTime; age >= 0 && age < cacheExpirationSeconds) {
        info.Status = LastFetchStatus::Success;
        co_return;
    }
    if (DateTime::Now() < info.ThrottledEndTime) {
        NoteFailure(FetchFailureReason::Throttled);
        co_return;
    }
    try {
        // Assigned only after the answer has been parsed, so a failed fetch leaves the earlier
        // values as they were.
        fetched = FromJsonText<Values>(co_await CallHostedService("GET", rootUrl + "config/v1"));
        // Replacing the whole struct also clears the throttle time and the last failure reason.
        info = {.FetchTime = DateTime::Now(), .Status = LastFetchStatus::Success};
        SaveCache();
    } catch (const CloudError& error) {
        const bool isThrottled = error.statusCode == ThrottledStatus;
        // A 429 blocks requests for 60 seconds. Another service error lifts an earlier block, so
        // the next call may ask at once.
        info.ThrottledEndTime = isThrottled ? DateTime::Now().AddSeconds(ThrottleSeconds) : DateTime();
        NoteFailure(isThrottled ? FetchFailureReason::Throttled : FetchFailureReason::Error);
    } catch (const JsonError&) {
        NoteFailure(FetchFailureReason::Error);
    }
}

bool CloudRemoteConfig::Activate() {
    if (active == fetched) {
        return false;
    }
    active = fetched;
    SaveCache();
    return true;
}

RemoteConfigValue CloudRemoteConfig::GetValue(const std::string& key) const {
    if (active.contains(key)) {
        return {active.at(key), RemoteConfigValueSource::RemoteValue};
    }
    // A key in neither map gives the default RemoteConfigValue, whose source is StaticValue.
    return defaults.contains(key) ? RemoteConfigValue{defaults.at(key), RemoteConfigValueSource::DefaultValue}
                                  : RemoteConfigValue{};
}

void CloudRemoteConfig::NoteFailure(FetchFailureReason reason) {
    // FetchTime stays, so a failure does not change the age of the values at hand.
    info.Status = LastFetchStatus::Failure;
    info.LastFetchFailureReason = reason;
}

void CloudRemoteConfig::SaveCache() const {
    Guarded(this, "SaveCache",
            [&] { WriteFile(cacheFile, ToJsonText(RemoteConfigCache{rootUrl, info.FetchTime, fetched, active})); });
}

}  // namespace tavrik
