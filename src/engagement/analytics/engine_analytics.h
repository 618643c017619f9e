#pragma once

#include <string>

namespace tavrik {

struct AnalyticsParameters;

/// Whose id an `updateUserMeExternalIds` mutation carries.
enum class ExternalIdSource { ATTRIBUTION_ID_ANDROID, ATTRIBUTION_ID_IOS, ENGINE_ANALYTICS_ID };

/// The second analytics sink, which keeps the kinds of values, and from which a user can have their data deleted.
/// It collects nothing until it is initialised and switched on.
namespace EngineAnalytics {

/// Throws when called a second time.
void Initialize();
bool IsInitialized();
/// How the service knows this installation; empty until it is initialised.
std::string UserId();

void SetEngineAnalyticsCollectionEnabled(bool enabled);
void OptOut();
/// Also has the service delete what it has collected, and forgets this installation's id.
void DefinitiveOptOut();
void DeleteEngineCloudPreferences();

void LogEvent(const std::string& name, const AnalyticsParameters& parameters);

}  // namespace EngineAnalytics
}  // namespace tavrik
