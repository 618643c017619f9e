#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/json_fwd.h"

namespace tavrik::server {

enum class Status {
    Ok = 200,
    Created = 201,
    SeeOther = 303,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    LengthRequired = 411,
    TooLarge = 413,
    UnsupportedMediaType = 415,
    Unprocessable = 422,
    InternalError = 500,
};

/// Ends a request with a 4xx and a message for whoever sent it. Its transaction is rolled back.
class Refusal : public std::runtime_error {
public:
    Refusal(Status status, const std::string& message) : std::runtime_error(message), status(status) {}

    Status status;
};

using TextMap = std::map<std::string, std::string, std::less<>>;

struct Request {
    std::string method;
    std::string path;
    std::string tail;  ///< What the route's `*` stands for.
    TextMap headers;   ///< By lower-case name.
    TextMap fields;    ///< The query's parameters, and a form's fields and files.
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

}  // namespace tavrik::server
