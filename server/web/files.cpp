/*
 * Serves files by key, and pictures resized on request. A key, the request path without its
 * leading slash, becomes a path in the baked folder or is looked up in the `files` table, and the
 * content type is then judged from the bytes. A resize request carries its key and size as Base64
 * JSON instead. It is answered from a kept result if there is one; otherwise the source is read in
 * the same way, fitted and encoded, and the result is kept for the next request.
 */
#include <fmt/format.h>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/json.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "server/backend.h"
#include "server/http/router.h"
#include "server/web/routes.h"

namespace tavrik::server {
namespace {

constexpr int64_t MaxResizedSide = 4096;
// Not part of the hash in `ResizedKeyOf`, so resizes already kept in the store are still served as
// they are after a change here.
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

/// The icons of the elements, items and packs, which ship with the server.
bool IsShippedPicture(const std::string& key) {
    return key.starts_with("game-elements/") || key.starts_with("game-item/") || key.starts_with("asset-packs/");
}

std::optional<std::string> PathOfKey(Backend& backend, const std::string& key) {
    const std::vector<std::string> steps = Split(key, "/");
    const auto baked = [&](const char* folder, size_t skipped, const char* suffix) -> std::optional<std::string> {
        // With three steps skipped, "asset-bundles/a/b/c/d" gives "c/d". The `min` keeps the range
        // valid when a key has fewer steps than are skipped.
        const std::string name = Join({steps.begin() + std::min(skipped, steps.size()), steps.end()}, "/");
        if (!IsPlainRelativePath(name)) {
            return std::nullopt;
        }
        // "game-item/hat" and "game-item/hat.png" both lead to "icons/hat.png". An empty suffix
        // leaves the name as it is.
        return JoinPath(backend.settings.bakedFolder, folder, name.ends_with(suffix) ? name : name + suffix);
    };
    // The platform and the version follow the first step. One set of bundles serves them all.
    if (key.starts_with("asset-bundles/")) {
        return baked("bundles", 3, "");
    }
    if (IsShippedPicture(key)) {
        return baked("icons", 1, ".png");
    }
    // The video lessons: "tutorials/checkpoint.webm".
    if (key.starts_with("tutorials/")) {
        return key.ends_with(".webm") ? baked("tutorials", 1, ".webm") : std::nullopt;
    }
    // Any other key has to match a row of `files` exactly, so its text becomes a path only once a
    // row names it.
    return PathOfUpload(backend, key);
}

Response FileResponse(std::string bytes) {
    const PictureFormat format = PictureFormatOf(bytes);
    // A WebM file begins with the EBML magic number.
    const bool isWebm = bytes.starts_with("\x1A\x45\xDF\xA3");
    const char* type = format == PictureFormat::Png    ? "image/png"
                       : format == PictureFormat::Jpeg ? "image/jpeg"
                       : isWebm                        ? "video/webm"
                                                       : "application/octet-stream";
    return {Status::Ok, type, std::move(bytes)};
}

// The read transaction has ended by the time the file is opened, so the file may be gone by then;
// that is refused like an unknown key.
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
    // The range check comes first, on 64 bits, so the cast cannot change the number.
    return static_cast<int>(side);
}

// Kept in the blob store as files of the source's record, so that they go when it does.
std::string ResizedKeyOf(const std::string& key, int width, int height) {
    // The same source and size always give the same key, as the store expects of keys. The 32 hex
    // digits are the first 16 bytes of the hash.
    return "resized/" + ToHex(Sha256(fmt::format("{} {}x{}", key, width, height))).substr(0, 32);
}

std::optional<std::string> ReadKeptResize(Backend& backend, const std::string& resizedKey) {
    if (backend.store.Read().sql.Value("SELECT 1 FROM files WHERE key = ?", {resizedKey}).is_null()) {
        return std::nullopt;
    }
    // When the row is there but its file is not, this gives nothing, so the picture is made again
    // and `KeepResize` writes it back.
    return ReadFileIfExists(backend.store.PathOfFile(resizedKey));
}

void KeepResize(Backend& backend, const std::string& key, const std::string& resizedKey, const std::string& bytes) {
    if (backend.store.Read().sql.Value("SELECT 1 FROM files WHERE key = ?", {key}).is_null()) {
        return;
    }
    const std::string path = backend.store.PathOfFile(resizedKey);
    // Written before the transaction begins, so the write lock is not held during the file's
    // writing.
    WriteFile(path, bytes);
    Transaction transaction = backend.store.Write();
    // Copies the source's `recordId`. No row is added if the source has gone or if another request
    // has already named this resize; the query below tells the two apart, as in the second case
    // the file must stay.
    const int named = transaction.sql.Run(
        "INSERT OR IGNORE INTO files (key, recordId) SELECT ?, recordId FROM files WHERE key = ?", {resizedKey, key});
    if (named == 0 && transaction.sql.Value("SELECT 1 FROM files WHERE key = ?", {resizedKey}).is_null()) {
        // The source went meanwhile.
        RemoveFile(path);
    }
    transaction.Commit();
}

Response DownloadResized(Backend& backend, const Request& request) {
    // Text that is not Base64 or not JSON ends as null, and gets the same refusal as JSON that is
    // not an object.
    const Json description = TryParseJson(FromBase64(request.path.substr(1)).value_or("")).value_or(Json());
    if (!description.is_object()) {
        throw Refusal(Status::BadRequest, "The address does not describe a picture.");
    }
    const Arguments resize = Arguments(description).Object("edits").Object("resize");
    const int width = SideOf(resize, "width");
    const int height = SideOf(resize, "height");
    const std::string key = Arguments(description).RequiredText("key");
    const std::string resizedKey = ResizedKeyOf(key, width, height);
    const bool shipped = IsShippedPicture(key);
    // Shipped pictures have no record to belong to, so their resizes are kept apart from the
    // `files` table.
    if (std::optional<std::string> kept =
            shipped ? backend.shippedResizes.Find(resizedKey) : ReadKeptResize(backend, resizedKey)) {
        return FileResponse(std::move(*kept));
    }

    std::string bytes = ReadStoredFile(backend, key);
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::Unknown) {
        throw Refusal(Status::UnsupportedMediaType, "That file is not a picture.");
    }
    PictureSize size;
    try {
        size = PictureSizeOf(bytes);
    } catch (const IoError& error) {
        throw Refusal(Status::UnsupportedMediaType, error.what());
    }
    // A heightmap is asked for at its own size, and must arrive exactly as it was stored.
    if (size.width == width && size.height == height) {
        return FileResponse(std::move(bytes));
    }
    // The limits on width and height bound only the result, so the source's own size is checked
    // before it is decoded.
    CheckPictureSide(backend, size.width, size.height, "picture", Status::Unprocessable);
    std::string resized = backend.costlyWork.Run([&] {
        const Picture fitted = DecodePicture(bytes).CoverFitted(width, height);
        return format == PictureFormat::Png ? EncodePng(fitted) : EncodeJpeg(fitted, ResizedJpegQuality);
    });
    if (shipped) {
        backend.shippedResizes.Keep(resizedKey, resized);
    } else {
        KeepResize(backend, key, resizedKey, resized);
    }
    return FileResponse(std::move(resized));
}

}  // namespace

void AddFileRoutes(Router& router) {
    for (const char* pattern :
         {"/uploads/*", "/asset-bundles/*", "/game-elements/*", "/game-item/*", "/asset-packs/*", "/tutorials/*"}) {
        router.Add("GET", pattern, DownloadFile);
    }
    // Every JSON object begins so in Base64.
    router.Add("GET", "/ey*", DownloadResized);
}

}  // namespace tavrik::server
