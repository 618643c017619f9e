/*
 * Queues analytics events as ready JSON text and uploads them in batches. LogEvent fills the queue
 * and starts UploadQueue when none is running; UploadQueue takes events out only once UploadBatch
 * says they are dealt with. Turning collection off stops the upload and empties the queue.
 */
#include "hosted/cloud_analytics.h"

#include <algorithm>

#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr size_t MaxQueuedEvents = 20'000;
constexpr size_t EventsPerBatch = 100;
constexpr double UploadRetrySeconds = 15;

Json AnalyticsValueAsJson(const AnalyticsValue& value, bool keepsKind) {
    return std::visit(
        [keepsKind]<class T>(const T& held) -> Json {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else {
                // With kinds kept, the number 7 stays a number; otherwise it goes out as the text
                // "7".
                return keepsKind ? Json(held) : Json(ToText(held));
            }
        },
        value);
}

}  // namespace

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    settings.isCollecting = enabled;
    if (!enabled) {
        // Stopped first: UploadQueue erases by a count taken before its wait, which would run past
        // the end of a cleared queue.
        upload.Stop();
        queue.clear();
    }
}

void CloudAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!settings.isCollecting || queue.size() >= MaxQueuedEvents) {
        return;
    }
    Json values = Json::object();
    for (const auto& [key, value] : parameters.entries) {
        values[key] = AnalyticsValueAsJson(value, settings.keepsValueKinds);
    }
    // By its id the service knows an event that is sent again. Written out as JsonText would write the whole, without
    // building it: a game's opening logs an event for each asset it makes.
    queue.push_back(R"({"id":)" + QuoteJson(Guid::New().ToText()) + R"(,"name":)" + QuoteJson(name) +
                    R"(,"parameters":)" + JsonText(values) + "}");
    if (upload.IsDone()) {
        upload = UploadQueue();
    }
}

Task<> CloudAnalytics::UploadQueue() {
    // Waiting a frame lets the events logged in the meantime share the first batch.
    co_await NextFrame();
    while (!queue.empty()) {
        // Fixed before the wait, as new events may join at the back meanwhile: 250 events go as
        // 100, 100 and 50.
        const auto count = static_cast<std::ptrdiff_t>(std::min(queue.size(), EventsPerBatch));
        if (co_await UploadBatch(Join({queue.begin(), queue.begin() + count}, ","))) {
            queue.erase(queue.begin(), queue.begin() + count);
        } else {
            co_await RealSeconds(UploadRetrySeconds);
        }
    }
}

// True means that the batch may leave the queue: after a success, or after a refusal such as 404,
// where 404 / 100 is 4. A 503 gives 5, so false, and the batch is tried again after 15 seconds.
Task<bool> CloudAnalytics::UploadBatch(std::string events) {
    try {
        co_await CallHostedService("POST", settings.rootUrl + "analytics/v1/events",
                                   Format(R"({{"sink":{0},"installationId":{1},"events":[{2}]}})",
                                          QuoteJson(settings.sink), QuoteJson(settings.installationId), events));
        co_return true;
    } catch (const CloudError& error) {
        // A batch that was refused would be refused again, and hold up all later ones.
        co_return error.statusCode / 100 == 4;
    }
}

Task<> CloudAnalytics::DeleteCollectedData() {
    co_await CallHostedService("DELETE",
                               settings.rootUrl + "analytics/v1/installations/" + UrlEscape(settings.installationId));
}

}  // namespace tavrik
