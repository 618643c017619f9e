#pragma once

#include <deque>
#include <string>

#include "engine/object/object.h"
#include "engine/tasks/task.h"
#include "hosted/analytics_parameters.h"

namespace tavrik {

/// The client of one hosted analytics sink. It uploads events in order and in batches, and keeps trying while the
/// service is away. What is still queued when the app quits is lost.
class CloudAnalytics : public Object {
public:
    struct Settings {
        std::string rootUrl;
        std::string sink;
        std::string installationId;
        bool keepsValueKinds = false;  ///< Otherwise every value is sent as text.
        bool isCollecting = true;
    };

    explicit CloudAnalytics(Settings settings) : settings(std::move(settings)) {}

    /// Switching it off also drops what has not been sent.
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {});
    /// Asks the service to delete what it has of this installation. Throws a CloudError when that fails.
    Task<> DeleteCollectedData();

    const std::string& InstallationId() const { return settings.installationId; }

private:
    Task<> UploadQueue();
    Task<bool> UploadBatch(std::string events);

    Settings settings;
    std::deque<std::string> queue;  ///< Each event as JSON.
    Task<> upload;
};

}  // namespace tavrik
