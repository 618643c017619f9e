#include <fmt/format.h>

#include <filesystem>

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

/// Names one build of a file, by its size and when it was written; empty when there is no such file.
std::string VersionOf(const std::string& path) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(path, failed);
    const auto written = std::filesystem::last_write_time(path, failed);
    if (failed) {
        return "";
    }
    return fmt::format("\"{:x}-{:x}\"", size, written.time_since_epoch().count());
}

Response ServePlayer(Backend& backend, const Request& request) {
    for (const PlayerFile& file : PlayerFiles) {
        if (request.tail != file.name) {
            continue;
        }
        const std::string path = JoinPath(backend.settings.playerFolder, file.servedAs);
        // The browser asks each time whether its copy is still this build's, and keeps it while it is.
        const std::string version = VersionOf(path);
        const TextMap headers{{"Content-Security-Policy", PlayerPolicy},
                              {"Cache-Control", "no-cache"},
                              {"ETag", version},
                              {"X-Content-Type-Options", "nosniff"}};
        if (!version.empty() && request.Header("if-none-match") == version) {
            return {Status::NotModified, file.contentType, "", headers};
        }
        const std::optional<std::string> bytes = ReadFileIfExists(path);
        if (!bytes) {
            return MessageResponse(Status::NotFound, "The web player is not built here: ./run web builds it.");
        }
        return {Status::Ok, file.contentType, *bytes, headers};
    }
    throw Refusal(Status::NotFound, "There is no such file.");
}

}  // namespace

void AddPlayerRoutes(Router& router) {
    router.Add("GET", "/play/*", ServePlayer);
}

}  // namespace tavrik::server
