#include <fmt/format.h>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

constexpr int64_t MaxResizedSide = 4096;
constexpr int ResizedJpegQuality = 88;

std::optional<std::string> PathOfUpload(Backend& backend, const std::string& key) {
    const Json file = backend.store.Read().sql.Row("SELECT bakedPath FROM files WHERE key = ?", {key});
    if (file.is_null()) {
        return std::nullopt;
    }
    const Json& bakedPath = file.at("bakedPath");
    return bakedPath.is_null() ? backend.store.PathOfFile(key)
                               : JoinPath(backend.settings.bakedFolder, bakedPath.get<std::string>());
}

std::optional<std::string> PathOfKey(Backend& backend, const std::string& key) {
    const std::vector<std::string> steps = Split(key, "/");
    const auto baked = [&](const char* folder, size_t skipped, const char* suffix) -> std::optional<std::string> {
        const std::string name = Join({steps.begin() + std::min(skipped, steps.size()), steps.end()}, "/");
        if (!IsPlainRelativePath(name)) {
            return std::nullopt;
        }
        return JoinPath(backend.settings.bakedFolder, folder, name.ends_with(suffix) ? name : name + suffix);
    };
    // The platform and the version follow the first step. One set of bundles serves them all.
    if (key.starts_with("asset-bundles/")) {
        return baked("bundles", 3, "");
    }
    if (key.starts_with("game-elements/") || key.starts_with("game-item/") || key.starts_with("asset-packs/")) {
        return baked("icons", 1, ".png");
    }
    return PathOfUpload(backend, key);
}

Response FileResponse(std::string bytes) {
    const PictureFormat format = PictureFormatOf(bytes);
    const char* type = format == PictureFormat::Png    ? "image/png"
                       : format == PictureFormat::Jpeg ? "image/jpeg"
                                                       : "application/octet-stream";
    return {Status::Ok, type, std::move(bytes)};
}

std::string ReadStoredFile(Backend& backend, const std::string& key) {
    const std::optional<std::string> path = PathOfKey(backend, key);
    std::optional<std::string> bytes = path && FileExists(*path) ? ReadFileIfExists(*path) : std::nullopt;
    if (!bytes) {
        throw Refusal(Status::NotFound, "There is no such file.");
    }
    return std::move(*bytes);
}

Response DownloadFile(Backend& backend, const Request& request) {
    return FileResponse(ReadStoredFile(backend, request.path.substr(1)));
}

int SideOf(const Arguments& resize, const char* name) {
    const int64_t side = resize.Number(name);
    if (side < 1 || side > MaxResizedSide) {
        throw Refusal(Status::BadRequest, fmt::format("\"{}\" must be 1 to {}.", name, MaxResizedSide));
    }
    return static_cast<int>(side);
}

Response DownloadResized(Backend& backend, const Request& request) {
    const Json description = TryParseJson(FromBase64(request.path.substr(1)).value_or("")).value_or(Json());
    if (!description.is_object()) {
        throw Refusal(Status::BadRequest, "The address does not describe a picture.");
    }
    const Arguments resize = Arguments(description).Object("edits").Object("resize");
    const int width = SideOf(resize, "width");
    const int height = SideOf(resize, "height");

    std::string bytes = ReadStoredFile(backend, Arguments(description).RequiredText("key"));
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Unknown) {
        throw Refusal(Status::UnsupportedMediaType, "That file is not a picture.");
    }
    // A heightmap is asked for at its own size, and must arrive exactly as it was stored.
    const Picture picture = DecodePicture(bytes);
    if (picture.width == width && picture.height == height) {
        return FileResponse(std::move(bytes));
    }
    const Picture fitted = picture.CoverFitted(width, height);
    return FileResponse(format == PictureFormat::Png ? EncodePng(fitted) : EncodeJpeg(fitted, ResizedJpegQuality));
}

}  // namespace

void AddFileRoutes(Router& router) {
    for (const char* pattern :
         {"/uploads/*", "/asset-bundles/*", "/game-elements/*", "/game-item/*", "/asset-packs/*"}) {
        router.Add("GET", pattern, DownloadFile);
    }
    // Every JSON object begins so in Base64.
    router.Add("GET", "/ey*", DownloadResized);
}

}  // namespace tavrik::server
