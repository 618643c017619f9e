/*
 * Turns an HTTP exchange into a task that looks at its transfer once a frame, while Transfer moves
 * the bytes. Send starts the transfer, reads its counters for progress, lateness and stalls, and
 * takes the response once the transfer reads as done. A scope guard abandons the transfer on every
 * way out, which does nothing harmful to one that has ended.
 */
#include "engine/net/http.h"

#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/net/transfer.h"
#include "engine/object/scope_exit.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"

namespace tavrik {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins where a name occurs more than once.
        if (EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::string HttpResponse::ToText() const {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : headers) {
        pairs.push_back(Format("[{0}, {1}]", name, value));
    }
    return Format("HTTP Status: {0} - Body: '{1}';\nHeaders: {2}", statusCode, body,
                  pairs.empty() ? "'null'" : "[" + Join(pairs, "; ") + "]");
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    request.cancellation.ThrowIfCancelled();
    const PendingWork pending;
    const auto transfer = Transfer::Start(request);
    const ScopeExit abandon([&] { transfer->Abandon(); });

    const double start = Clock::UnscaledNow();
    double lastMovement = start;
    std::int64_t bytesMoved = 0;
    while (true) {
        co_await NextFrame(request.cancellation);
        // Read before the progress: Finish stores the progress first and isDone last, so a good
        // answer's final onProgress call gets 1.
        const bool isDone = transfer->IsDone();
        const double now = Clock::UnscaledNow();
        // Waiting in line behind other requests is no stall.
        if (std::exchange(bytesMoved, transfer->BytesMoved()) != bytesMoved || !transfer->IsConnected()) {
            lastMovement = now;
        }
        request.onProgress(transfer->Progress());
        if (isDone) {
            co_return transfer->TakeResponse();
        }
        // Comes after the isDone check, so an answer that is there in the frame of the limit still
        // counts. Started at 100 with a limit of 10, the wait ends at the first frame at or after
        // 110.
        const bool isLate = request.timeoutSeconds > 0 && now - start >= request.timeoutSeconds;
        if (isLate || now - lastMovement >= request.stallSeconds) {
            co_return HttpResponse{.error = "Request timeout"};
        }
    }
}

Task<HttpResponse> Http::Get(std::string url) {
    return Send({.url = std::move(url)});
}

HttpResponse Http::SendBlocking(HttpRequest request) {
    return Transfer::Perform(request);
}

void Http::MapHost(const std::string& host, int loopbackPort) {
    Transfer::MapHost(host, loopbackPort);
}

}  // namespace tavrik
