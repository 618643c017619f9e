#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Names and values, in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpFormField {
    std::string name;
    std::string value;
    std::string fileName;  ///< Set for a file, whose bytes are the value.
    std::string contentType;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    /// Redirects are only followed without any, so that a token never reaches another host.
    HttpHeaders headers;
    std::string body;
    /// Takes the place of the body: multipart when it holds a file, else URL-encoded.
    std::vector<HttpFormField> form;

    double timeoutSeconds = 0;  ///< For the whole exchange, in unscaled time; 0 is no limit.
    double stallSeconds = 30;   ///< The longest time in which no byte moves.
    std::size_t maxResponseBytes = 256 << 20;
    Handler<float> onProgress;  ///< The share of the answer that has arrived, 0..1.
    CancellationToken cancellation;
};

struct HttpResponse {
    int statusCode = 0;  ///< 0 when no whole answer arrived.
    std::string body;    ///< The bytes as sent; no content encoding is undone.
    HttpHeaders headers;
    std::string error;  ///< Says what went wrong unless the answer is valid.

    bool IsValid() const { return statusCode >= 200 && statusCode <= 299; }
    bool IsClientError() const { return statusCode >= 400 && statusCode <= 499; }
    bool IsServerError() const { return statusCode >= 500 && statusCode <= 599; }
    /// A 4xx, or a server that is out of space: sending the same again at once fails the same way.
    bool IsRefusal() const { return IsClientError() || statusCode == 507; }
    /// The name may be in any case.
    std::optional<std::string> Header(std::string_view name) const;
    std::string ToText() const;
};

/// HTTP and HTTPS, with certificates verified. The transfers run on a thread of their own.
namespace Http {

/// A failure of the network or the server is a response too, not an exception. Stopping the task, or cancelling the
/// request's token, ends the transfer.
Task<HttpResponse> Send(HttpRequest request);
Task<HttpResponse> Get(std::string url);
/// Holds the calling thread, and so counts its time-outs in real time.
HttpResponse SendBlocking(HttpRequest request);

/// Requests to that host name go to the port on this machine. Port 0 ends that.
void MapHost(const std::string& host, int loopbackPort);

}  // namespace Http

}  // namespace tavrik
