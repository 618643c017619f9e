#include "backend/graphql/http_handler.h"

#include "backend/retries.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/json_fwd.h"
#include "engine/io/text.h"

namespace tavrik {

Task<HttpResponse> HttpHandler::PostAsync(std::string url, Query query, std::string token) {
    OnRequestBegin();
    const HttpRequest request = CreateWebRequest(url, query, token);
    // Arguments may hold tokens and personal data, so no log gets them.
    query.args.clear();
    Logging::Log((query.type == Query::Type::Query ? "[Query] " : "[Mutation] ") + query.CompactQuery(),
                 LogLevel::Debug);

    HttpResponse response =
        co_await SendWithRetries(request, [](const HttpResponse& failure, int attempt, HttpRequest&) {
            Logging::LogError(Format("Request failed, retryCount is {0}, errorCode: {1}; Error: {2}", attempt,
                                     failure.statusCode, failure.error));
        });
    if (!response.IsValid()) {
        OnRequestEnded("Request failed after retries.");
        Logging::LogCrashReportError("WARNING: GraphQL request failed after retries: " + query.name);
    }
    OnRequestEnded(response.body);
    co_return response;
}

HttpRequest HttpHandler::CreateWebRequest(const std::string& url, const Query& query, const std::string& token) {
    HttpRequest request;
    if (query.type == Query::Type::Query) {
        request.url = url + "?query=" + UrlEscape(query.CompactQuery());
    } else {
        request = {.method = "POST",
                   .url = url,
                   .headers = {{"Content-Type", "application/json"}},
                   .body = "{\"query\":" + QuoteJson(query.CompleteQuery()) + '}'};
    }
    if (!token.empty()) {
        request.headers.emplace_back("token", token);
    }
    return request;
}

}  // namespace tavrik
