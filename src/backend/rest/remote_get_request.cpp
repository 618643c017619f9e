/*
 * Downloads through the shared retry loop: the query goes into the address, each failed attempt is
 * logged, and Sent is raised before the response is returned.
 */
#include "backend/rest/remote_get_request.h"

#include "backend/rest/http_request_handler.h"
#include "backend/retries.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"

namespace tavrik {

Task<HttpResponse> RemoteGetRequest::Get(std::string url, WebForm queryFields) {
    HttpRequestHandler::CheckUrl(url);
    url = WithQueryString(url, queryFields);
    HttpResponse response = co_await SendWithRetries({.url = url}, [](const HttpResponse& failure, int, HttpRequest&) {
        Logging::LogError(Format("{0} {1} RemoteGetRequest", failure.body, failure.statusCode));
    });
    if (!response.IsValid()) {
        Logging::LogCrashReportError("WARNING: Download request failed after retries: " + url);
    }
    // Reached after failed responses too, but not for an empty address, which has already thrown
    // above.
    Sent();
    co_return response;
}

}  // namespace tavrik
