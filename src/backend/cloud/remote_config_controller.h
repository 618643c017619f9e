#pragma once

#include <memory>

#include "hosted/cloud_remote_config.h"

namespace tavrik {

namespace RemoteConfigParameters {
inline constexpr const char* GdprVersion = "gdpr_version";
}

/// Fetches the remote configuration during start-up. The app goes on whether or not that succeeds.
class RemoteConfigController : public Object {
public:
    struct RemoteConfig {
        int RemoteGdprVersion = 0;  ///< The version of the terms in force; the accepted one when the service has none.
    };

    /// Starts with the values that an earlier run activated.
    RemoteConfigController();
    static RemoteConfigController& Instance();

    /// Makes `retries` + 1 attempts. One that fails still takes its whole time-out.
    Task<> FetchDataAsync(int retries, int timeoutMilliseconds);

    const RemoteConfig& Config() const { return remoteConfig; }
    bool IsDataFetched() const { return isDataFetched; }
    bool IsFetchSkipped() const { return isFetchSkipped; }
    static LastFetchStatus GetRemoteLastFetchStatus() { return Instance().service->Info().Status; }

private:
    Task<> FetchDataWithRetriesAsync(int retries, int timeoutMilliseconds);
    Task<> FetchOnce();
    void FetchComplete();
    void ActivateConfig();
    int ParseRemoteConfig() const;

    std::unique_ptr<CloudRemoteConfig> service;
    RemoteConfig remoteConfig;
    bool isDataFetched = false;
    bool isFetchSkipped = false;
};

}  // namespace tavrik
