/*
 * Repeats a request until its response ends the loop.
 */
#include "backend/retries.h"

namespace tavrik {

Task<HttpResponse> SendWithRetries(HttpRequest request, AttemptFailed onFailure) {
    for (int attempt = 1;; ++attempt) {
        HttpResponse response = co_await Http::Send(request);
        if (!response.IsValid()) {
            // Also called after the last attempt, when changes to the request no longer have any
            // effect.
            onFailure(response, attempt, request);
        }
        if (response.IsValid() || response.IsRefusal() || attempt == MaxRetries) {
            co_return response;
        }
    }
}

}  // namespace tavrik
