/*
 * Sends one HTTP request and waits for it; a valid response yields its body, and any other becomes
 * a CloudError that callers tell apart by its status.
 */
#include "hosted/hosted_call.h"

#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/net/http.h"

namespace tavrik {
namespace {

constexpr double HostedCallTimeoutSeconds = 20;

}  // namespace

Task<std::string> CallHostedService(std::string method, std::string url, std::string json) {
    HttpResponse response = co_await Http::Send({.method = std::move(method),
                                                 .url = std::move(url),
                                                 .headers = {{"Content-Type", "application/json"}},
                                                 .body = std::move(json),
                                                 .timeoutSeconds = HostedCallTimeoutSeconds});
    if (!response.IsValid()) {
        // The body of a failed call need not be JSON. The service's message is used only if it is
        // a string; otherwise the error text of the response takes its place.
        const Json refusal = TryParseJson(response.body).value_or(Json());
        const Json& message = JsonAt(refusal, "message");
        // A header that is missing or not a number gives 0.
        const int retryAfter = ParseInt(response.Header("Retry-After").value_or("0")).value_or(0);
        throw CloudError(response.statusCode, message.is_string() ? message.get<std::string>() : response.error,
                         retryAfter);
    }
    co_return std::move(response.body);
}

}  // namespace tavrik
