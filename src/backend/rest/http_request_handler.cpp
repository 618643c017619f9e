/*
 * Sends REST requests in three ways: form uploads that are retried, uploads that are sent once,
 * and JSON exchanges that leave a short trace in the log. The public methods build a request and
 * hand it to the matching coroutine, wrapped in KeepRunning; PutRequest alone blocks instead. Each
 * coroutine checks the address first and hands a failed response back to the caller rather than
 * throwing for it. Form requests read the user's token from UserToken, and retried ones read it
 * again after each failure.
 */
#include "backend/rest/http_request_handler.h"

#include "backend/retries.h"
#include "backend/user_token.h"
#include "core/config/app_config.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

// The request holds the token that was current when it was built. The method's name is taken from
// the enumerator itself, so a new enumerator has to be spelt like its HTTP method.
HttpRequest FormRequest(RequestMethod method, std::string url, WebForm fields) {
    return {.method = EnumName(method),
            .url = std::move(url),
            .headers = {{"token", UserToken::Get()}},
            .form = ToHttpForm(std::move(fields))};
}

Task<HttpResponse> UploadWithRetries(HttpRequest request) {
    HttpRequestHandler::CheckUrl(request.url);
    // Copied before the request is moved away, because the report below still needs the address.
    const std::string url = request.url;
    HttpResponse response =
        co_await SendWithRetries(std::move(request), [](const HttpResponse& failure, int, HttpRequest& next) {
            // Without an answer there is no body, only what kept it from coming.
            Logging::LogError(failure.body.empty() ? failure.error : failure.body);
            // The token may have been renewed since the last attempt, so the next one takes the
            // current one. This replaces the whole header list: any header besides the token would
            // be lost on a retry.
            next.headers = {{"token", UserToken::Get()}};
        });
    if (!response.IsValid()) {
        Logging::LogCrashReportException("WARNING: Upload request failed after retries: " + url);
    }
    co_return response;
}

Task<HttpResponse> UploadOnce(HttpRequest request) {
    HttpRequestHandler::CheckUrl(request.url);
    HttpResponse response = co_await Http::Send(std::move(request));
    if (!response.IsValid()) {
        Logging::LogError(response.body);
        // The parsed record is not kept; parsing only decides whether the warning is logged.
        // JsonError is caught here so that the caller still gets the response, for example when a
        // proxy answers with an HTML page.
        try {
            FromJsonText<UploadError>(response.body, JsonMode::Fields);
        } catch (const JsonError& error) {
            Logging::Log(std::string("Error could not be parsed into error object: ") + error.what(),
                         LogLevel::Warning);
        }
    }
    co_return response;
}

/// Payloads, header values and answers may hold tokens, so none of them is logged.
Task<HttpResponse> ExchangeJson(HttpRequest request) {
    HttpRequestHandler::CheckUrl(request.url);
    std::vector<std::string> headerNames;
    for (const auto& [name, value] : request.headers) {
        headerNames.push_back(name);
    }
    // Logged before sending, since the request is moved away in the next step. Two headers named
    // token and Accept appear as "token;Accept".
    Logging::Log(Format("[HttpRequestHandler] RequestAsync '{0}' to '{1}'; headers: '{2}'", request.method, request.url,
                        Join(headerNames, ";")));
    HttpResponse response = co_await Http::Send(std::move(request));
    Logging::Log(Format("[HttpRequestHandler] RequestAsync COMPLETED! Response: {0}", response.statusCode));
    co_return response;
}

}  // namespace

Task<HttpResponse> HttpRequestHandler::Post(std::string url, RequestMethod customMethod, WebForm fields) {
    return KeepRunning(UploadWithRetries(FormRequest(customMethod, std::move(url), std::move(fields))));
}

Task<HttpResponse> HttpRequestHandler::Put(std::string url, WebForm fields) {
    return KeepRunning(UploadOnce(FormRequest(RequestMethod::PUT, std::move(url), std::move(fields))));
}

Task<HttpResponse> HttpRequestHandler::PostAsync(std::string payload, std::string url, HttpHeaders headers) {
    // The braces fill HttpRequest by position: method, address, headers, then the text to send.
    // The order of its members matters here.
    return KeepRunning(ExchangeJson({"POST", std::move(url), std::move(headers), std::move(payload)}));
}

Task<HttpResponse> HttpRequestHandler::GetAsync(std::string url, HttpHeaders headers) {
    return KeepRunning(ExchangeJson({"GET", std::move(url), std::move(headers)}));
}

Task<HttpResponse> HttpRequestHandler::PatchAsync(std::string payload, std::string url, HttpHeaders headers) {
    return KeepRunning(ExchangeJson({"PATCH", std::move(url), std::move(headers), std::move(payload)}));
}

Task<HttpResponse> HttpRequestHandler::PostBytes(std::string url, std::string bytes) {
    // This token comes from the app's configuration, not from UserToken, so it does not depend on
    // who is signed in.
    const HttpHeaders headers{{"Content-Type", "application/json"}, {"token", AppConfig::Instance().legacyUploadToken}};
    return KeepRunning(UploadOnce({"POST", std::move(url), headers, std::move(bytes)}));
}

void HttpRequestHandler::PutRequest(const std::string& url, WebForm fields) {
    HttpRequest request = FormRequest(RequestMethod::PUT, url, std::move(fields));
    // Replaces the user's token that FormRequest has just put in with the configured one.
    request.headers = {{"token", AppConfig::Instance().legacyUploadToken}, {"contentType", "application/json"}};
    // There is no return value to judge, so a failed response reaches the caller as an IoError
    // with the address and the error text.
    if (const HttpResponse response = Http::SendBlocking(std::move(request)); !response.IsValid()) {
        throw IoError(url, response.error);
    }
}

void HttpRequestHandler::CheckUrl(const std::string& url) {
    if (url.empty()) {
        throw std::invalid_argument("RemotePostRequest: The specified url string is either null or empty!");
    }
}

std::string RemotePostRequest::JsonStringToByteArray(std::string_view text) {
    // Parsed as a JSON array of 8-bit numbers, whose elements become the characters of the result:
    // "[72,105]" gives "Hi".
    const auto bytes = FromJsonText<std::vector<std::uint8_t>>(text);
    return {bytes.begin(), bytes.end()};
}

}  // namespace tavrik
