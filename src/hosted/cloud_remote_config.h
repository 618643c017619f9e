#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/io/date_time.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class RemoteConfigValueSource { StaticValue, RemoteValue, DefaultValue };

struct RemoteConfigValue {
    std::string StringValue;
    RemoteConfigValueSource Source = RemoteConfigValueSource::StaticValue;

    /// These throw std::invalid_argument for a text that is no such value.
    bool BooleanValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
};

struct CloudRemoteConfigInfo {
    DateTime FetchTime;  ///< Of the last fetch that reached the service.
    DateTime ThrottledEndTime;
    LastFetchStatus Status = LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
};

/// The client of the hosted configuration. Fetched values count once they are activated, and are kept between runs.
class CloudRemoteConfig : public Object {
public:
    using Values = std::map<std::string, std::string>;

    CloudRemoteConfig(std::string rootUrl, std::string cacheFile);

    /// Does not ask the service while the last answer is younger than that. `Info` tells how it went.
    Task<> FetchAsync(double cacheExpirationSeconds);
    /// Gives whether any value changed.
    bool Activate();
    void SetDefaults(Values values) { defaults = std::move(values); }

    const CloudRemoteConfigInfo& Info() const { return info; }
    bool HasValue(const std::string& key) const { return active.contains(key) || defaults.contains(key); }
    RemoteConfigValue GetValue(const std::string& key) const;

private:
    void NoteFailure(FetchFailureReason reason);
    void SaveCache() const;

    std::string rootUrl;
    std::string cacheFile;
    CloudRemoteConfigInfo info;
    Values defaults;
    Values fetched;
    Values active;
};

}  // namespace tavrik
