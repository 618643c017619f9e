/*
 * Serves the remote configuration and stores what clients post as analytics events and crash
 * reports. Each sink checks lengths, inserts and then trims its table within one write
 * transaction, so new rows and the removal of old ones are committed together.
 */
#include "server/backend.h"
#include "server/http/router.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

// Anyone may post to a sink, so each keeps only its newest entries, and none of any size.
constexpr int KeptAnalyticsEvents = 100'000;
constexpr int KeptCrashReports = 1000;
constexpr size_t MaxParametersLength = 8192;
// 256 << 10 is 262,144; the message and the log are each held to it separately.
constexpr size_t MaxCrashTextLength = 256 << 10;

Response GetRemoteConfiguration(Backend& backend, const Request&) {
    const Json version = backend.store.Read().sql.Value("SELECT value FROM settings WHERE name = 'termsVersion'");
    // With no stored setting the version sent is "1"; otherwise it is the value's JSON text.
    return JsonResponse({{"gdpr_version", version.is_null() ? "1" : version.dump()}});
}

Response ReceiveAnalyticsEvents(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments batch(body);
    const std::string sink = CheckLength(batch.Text("sink"), "sink", 1, 64);
    const std::string installationId = CheckLength(batch.Text("installationId"), "installationId", 1, 64);

    Transaction transaction = backend.store.Write();
    // The whole batch shares one transaction, and Commit is reached only after each event has
    // passed its checks.
    for (const Arguments& event : batch.Objects("events")) {
        // OR IGNORE skips a row that would break a uniqueness constraint, so such an event does
        // not fail the rest of the batch.
        transaction.sql.Run("INSERT OR IGNORE INTO analyticsEvents VALUES (NULL, ?, ?, ?, ?, ?, ?)",
                            {CheckLength(event.Text("id"), "id", 1, 64), sink, installationId,
                             CheckLength(event.Text("name"), "name", 1, 128),
                             CheckLength(event.Object("parameters").All().dump(), "parameters", 0, MaxParametersLength),
                             transaction.now});
    }
    // With a highest number of 250,000, rows up to 150,000 go and at most 100,000 stay. On an
    // empty table max is NULL, the comparison is not true, and nothing is deleted.
    transaction.sql.Run("DELETE FROM analyticsEvents WHERE number <= (SELECT max(number) FROM analyticsEvents) - ?",
                        {KeptAnalyticsEvents});
    transaction.Commit();
    return JsonResponse(Json::object());
}

Response ForgetInstallation(Backend& backend, const Request& request) {
    Transaction transaction = backend.store.Write();
    // Only analytics events are removed; crash reports carry no installation id. An id without
    // events gets the same empty answer.
    transaction.sql.Run("DELETE FROM analyticsEvents WHERE installationId = ?", {request.tail});
    transaction.Commit();
    return JsonResponse(Json::object());
}

Response ReceiveCrashReport(Backend& backend, const Request& request) {
    const Json body = request.JsonBody();
    const Arguments report(body);
    Transaction transaction = backend.store.Write();
    // A body without a "log" is stored with "[]". The log's limit applies to its serialized JSON,
    // so quotes and escapes count too.
    transaction.sql.Run(
        "INSERT INTO crashReports VALUES (NULL, ?, ?, ?, ?)",
        {CheckLength(report.Text("userId"), "userId", 0, 64),
         CheckLength(report.Text("message"), "message", 1, MaxCrashTextLength),
         CheckLength(body.value("log", Json::array()).dump(), "log", 0, MaxCrashTextLength), transaction.now});
    transaction.sql.Run("DELETE FROM crashReports WHERE number <= (SELECT max(number) FROM crashReports) - ?",
                        {KeptCrashReports});
    transaction.Commit();
    return JsonResponse(Json::object());
}

}  // namespace

void AddSinkRoutes(Router& router) {
    router.Add("GET", "/config/v1", GetRemoteConfiguration);
    router.Add("POST", "/analytics/v1/events", ReceiveAnalyticsEvents);
    router.Add("DELETE", "/analytics/v1/installations/*", ForgetInstallation);
    router.Add("POST", "/crash/v1/reports", ReceiveCrashReport);
}

}  // namespace tavrik::server
