/*
 * Finds the handler for a request and makes sure that a failure in it still yields an answer.
 * Routes are tried in the order they were added, so an early pattern with `*` hides later ones
 * that it covers. Answer owns the request, and Dispatch writes the tail into it before the handler
 * sees it.
 */
#include "server/http/router.h"

#include <fmt/format.h>

#include "engine/io/io_error.h"

namespace tavrik::server {

void Router::Add(std::string method, std::string pattern, Handler handler) {
    routes.push_back({std::move(method), std::move(pattern), std::move(handler)});
}

Response Router::Answer(Request request) const {
    try {
        // Refusal is itself a std::exception, so its handler has to stand before the general one,
        // which hides the failure's text from the client.
        return Dispatch(request);
    } catch (const Refusal& refusal) {
        return RefusalResponse(refusal);
    } catch (const OutOfSpaceError& failure) {
        // `{:?}` prints the path quoted and escaped, so control characters in it cannot break up
        // the log line.
        fmt::print(stderr, "Server: {} {:?} failed: {}\n", request.method, request.path, failure.what());
        return RefusalResponse(Refusal(Status::InsufficientStorage, OutOfSpaceMessage));
    } catch (const std::exception& failure) {
        fmt::print(stderr, "Server: {} {:?} failed: {}\n", request.method, request.path, failure.what());
        return MessageResponse(Status::InternalError, "The server could not complete the request.");
    }
}

Response Router::Dispatch(Request& request) const {
    for (const Route& route : routes) {
        if (route.method != request.method) {
            continue;
        }
        const std::string_view start(route.pattern.data(), route.pattern.size() - 1);
        if (route.pattern.back() == '*' && request.path.starts_with(start)) {
            request.tail = request.path.substr(start.size());
            return route.handler(backend, request);
        }
        if (route.pattern == request.path) {
            return route.handler(backend, request);
        }
    }
    // Also reached when the path exists under another method only.
    throw Refusal(Status::NotFound, "There is nothing at this address.");
}

}  // namespace tavrik::server
