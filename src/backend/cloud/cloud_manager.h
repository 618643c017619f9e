#pragma once

#include <memory>
#include <string>

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/tasks/task.h"

namespace tavrik {

class CloudAnalytics;
class CloudAuthentication;
class CloudRemoteConfig;

/// Makes the clients of the hosted services, pointed at the app's server.
namespace CloudFactory {
std::unique_ptr<CloudAuthentication> CreateAuthentication();
std::unique_ptr<CloudRemoteConfig> CreateRemoteConfig();
std::unique_ptr<CloudAnalytics> CreateAnalytics();
/// A random id that is kept under that preference key.
std::string InstallationId(const std::string& preferenceKey);
}  // namespace CloudFactory

/// Holds the clients of the hosted services for the whole run. The first one made is the instance.
class CloudManager : public Object {
public:
    CloudManager();
    ~CloudManager() override;

    void Init();

    static Ref<CloudManager> Instance() { return instance; }
    static bool HasInit() { return instance && instance->auth; }
    /// These two are empty before `Init`.
    static Ref<CloudAuthentication> Auth();
    static Ref<CloudAnalytics> Analytics();
    /// Ends once the stored session has been read. Before `Init` it counts as succeeded.
    static TaskHandle CloudInitTask() { return instance ? instance->initTask : TaskHandle(); }

    static bool IsLoggedInWithEnginePlayerLogin();

    /// The hosted user that the last authentication run took up.
    static inline std::string UserId;

private:
    static inline Ref<CloudManager> instance;

    std::unique_ptr<CloudAuthentication> auth;
    std::unique_ptr<CloudAnalytics> analytics;
    TaskHandle initTask;
};

}  // namespace tavrik
