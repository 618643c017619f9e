#pragma once

#include <stdexcept>
#include <string>

#include "engine/tasks/task.h"

namespace tavrik {

/// A hosted service refused a request, or could not be reached (status 0). The message never holds what was sent.
class CloudError : public std::runtime_error {
public:
    CloudError(int statusCode, const std::string& message, int retryAfterSeconds = 0)
        : std::runtime_error(message), statusCode(statusCode), retryAfterSeconds(retryAfterSeconds) {}

    int statusCode;
    int retryAfterSeconds;  ///< How long a 429 asks to wait; 0 when it does not say.
};

/// Sends JSON once, and gives the body of a valid answer. Otherwise throws a CloudError.
Task<std::string> CallHostedService(std::string method, std::string url, std::string json = {});

}  // namespace tavrik
