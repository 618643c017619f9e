#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/json_fwd.h"

namespace tavrik::server {

enum class Status {
    Ok = 200,
    Created = 201,
    SeeOther = 303,
    NotModified = 304,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    LengthRequired = 411,
    TooLarge = 413,
    UnsupportedMediaType = 415,
    Unprocessable = 422,
    TooManyRequests = 429,
    InternalError = 500,
    Unavailable = 503,
    InsufficientStorage = 507,
};

/// What a request that the disk had no room for is answered. The app shows it, and does not try again.
inline constexpr const char* OutOfSpaceMessage = "The server is out of space. Try again later.";

/// Ends a request with a 4xx, a 503 or a 507 and a message for whoever sent it. Its transaction is rolled back.
class Refusal : public std::runtime_error {
public:
    Refusal(Status status, const std::string& message, int retryAfterSeconds = 0)
        : std::runtime_error(message), status(status), retryAfterSeconds(retryAfterSeconds) {}

    Status status;
    int retryAfterSeconds;  ///< Sent as Retry-After when positive.
};

using TextMap = std::map<std::string, std::string, std::less<>>;

/// A part of a form too large to keep in memory, in a temporary file that is removed with the last copy of this.
struct FormFile {
    std::string path;
    int64_t size = 0;
    std::shared_ptr<const void> removal;
};

struct Request {
    std::string method;
    std::string path;
    std::string tail;     ///< What the route's `*` stands for.
    std::string address;  ///< The client's IP address.
    TextMap headers;      ///< By lower-case name.
    TextMap fields;       ///< The query's parameters, and a form's fields and small files.
    std::map<std::string, FormFile, std::less<>> files;  ///< A form's large parts.
    std::string body;

    /// Each of these is empty when the request has none.
    const std::string& Header(std::string_view name) const;
    const std::string& Field(std::string_view name) const;
    std::string BearerToken() const;

    /// Refuses a body that is not a small JSON object.
    Json JsonBody() const;
};

struct Response {
    Status status = Status::Ok;
    std::string contentType;
    std::string body;
    TextMap headers;
};

Response JsonResponse(const Json& body, Status status = Status::Ok);
Response MessageResponse(Status status, const std::string& message);
/// With Retry-After when the refusal has one.
Response RefusalResponse(const Refusal& refusal);
/// A page or another answer that explains the refusal, with its status and Retry-After.
Response WithRefusal(Response response, const Refusal& refusal);

}  // namespace tavrik::server
