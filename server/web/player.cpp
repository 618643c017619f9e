#include "engine/io/files.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

/// The page's script runs from this server alone, and compiles its WebAssembly; it talks only to this server.
constexpr const char* PlayerPolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; "
    "img-src 'self' blob: data:; connect-src 'self'; frame-ancestors 'none'";

/// The files of the page, and how each is sent; nothing else of its folder is served.
struct PlayerFile {
    const char* name;
    const char* servedAs;
    const char* contentType;
};

constexpr PlayerFile PlayerFiles[] = {{"", "tavrik.html", "text/html; charset=utf-8"},
                                      {"tavrik.js", "tavrik.js", "text/javascript"},
                                      {"tavrik.wasm", "tavrik.wasm", "application/wasm"},
                                      {"tavrik.data", "tavrik.data", "application/octet-stream"}};

Response ServePlayer(Backend& backend, const Request& request) {
    for (const PlayerFile& file : PlayerFiles) {
        if (request.tail != file.name) {
            continue;
        }
        const std::optional<std::string> bytes =
            ReadFileIfExists(JoinPath(backend.settings.playerFolder, file.servedAs));
        if (!bytes) {
            return MessageResponse(Status::NotFound, "The web player is not built here: ./run web builds it.");
        }
        return {Status::Ok,
                file.contentType,
                *bytes,
                {{"Content-Security-Policy", PlayerPolicy},
                 {"Cache-Control", "no-cache"},
                 {"X-Content-Type-Options", "nosniff"}}};
    }
    throw Refusal(Status::NotFound, "There is no such file.");
}

}  // namespace

void AddPlayerRoutes(Router& router) {
    router.Add("GET", "/play/*", ServePlayer);
}

}  // namespace tavrik::server
