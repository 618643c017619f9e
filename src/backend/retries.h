#pragma once

#include <functional>

#include "engine/net/http.h"

namespace tavrik {

inline constexpr int MaxRetries = 5;

/// Hears of each failed attempt, numbered from 1, and may change the request for the next.
using AttemptFailed = std::function<void(const HttpResponse& failure, int attempt, HttpRequest& next)>;

/// Sends until the answer is valid or a refusal, at most `MaxRetries` times and without a pause, and gives the last
/// answer.
Task<HttpResponse> SendWithRetries(HttpRequest request, AttemptFailed onFailure);

}  // namespace tavrik
