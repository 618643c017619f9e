#pragma once

#include "backend/rest/web_form_field.h"
#include "engine/io/record.h"

namespace tavrik {

/// The body of a refused upload.
struct UploadError {
    std::string message;

    TAVRIK_RECORD(message)
};

/// The REST transport. A request runs to its end whether or not anyone awaits it, and a failure of the network or the
/// server is a response like any other: judge it by its status. An empty address fails the task.
class HttpRequestHandler {
public:
    /// A form with the user's token, tried up to five times unless it is refused with a 4xx or a 507.
    static Task<HttpResponse> Post(std::string url, RequestMethod customMethod, WebForm fields);
    /// A form with the user's token, tried once.
    static Task<HttpResponse> Put(std::string url, WebForm fields);

    // JSON requests. They are tried once and carry only the headers given.
    static Task<HttpResponse> PostAsync(std::string payload, std::string url, HttpHeaders headers);
    static Task<HttpResponse> GetAsync(std::string url, HttpHeaders headers);
    static Task<HttpResponse> PatchAsync(std::string payload, std::string url, HttpHeaders headers);

    /// JSON bytes with the legacy upload token, tried once.
    static Task<HttpResponse> PostBytes(std::string url, std::string bytes);
    /// A form with the legacy upload token. It holds the main thread until it has ended, and throws when it failed.
    static void PutRequest(const std::string& url, WebForm fields);

    /// Throws std::invalid_argument for an empty address.
    static void CheckUrl(const std::string& url);
};

namespace RemotePostRequest {

constexpr bool IsSuccessStatusCode(int status) {
    return status >= 200 && status <= 299;
}

/// The bytes of a text such as "[1,2,255]". Throws when a piece is no byte.
std::string JsonStringToByteArray(std::string_view text);

}  // namespace RemotePostRequest

}  // namespace tavrik
