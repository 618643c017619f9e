/*
 * Keeps videos on disk under a hash of their address, and gives the video player either the kept
 * file or the address. PrepareVideo has to come before Play, as it is what sets the player's url.
 * The only record of what is kept is the folder itself: each question goes to the file system.
 */
#include "core/components/cached_video_player.h"

#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/net/http.h"
#include "engine/render/video/video_player.h"
#include "engine/tasks/workers.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CachedVideoPlayer);

void CachedVideoPlayer::Describe(Fields<CachedVideoPlayer>& fields) {
    fields.Requires<VideoPlayer>();
}

std::string CachedVideoPlayer::SaveVideosPath() {
    return JoinPath(DataFolder(), "TavrikVideos/");
}

std::string CachedVideoPlayer::GetLocalCacheUrl(const std::string& url) {
    // Addresses come from outside, and many end in the same name.
    return JoinPath(SaveVideosPath(), ToHex(Sha256(url)));
}

bool CachedVideoPlayer::IsVideoCached(const std::string& url) {
    return FileExists(GetLocalCacheUrl(url));
}

std::string CachedVideoPlayer::GetVideoCachedUrl(const std::string& url) {
    return IsVideoCached(url) ? GetLocalCacheUrl(url) : url;
}

Task<> CachedVideoPlayer::CacheVideo(std::string url) {
    HttpResponse response = co_await Http::Get(url);
    if (!response.IsValid()) {
        Logging::LogError("Failed to download video: " + response.error);
        co_return;
    }
    const std::string path = GetLocalCacheUrl(url);
    // The worker gets its own path and the moved body, so the bytes are not copied and the
    // caller's thread does not wait for the disk.
    co_await RunOnWorker([path, bytes = std::move(response.body)] { WriteFile(path, bytes); });
    Logging::Log("VideoSaved on " + path);
}

Ref<VideoPlayer> CachedVideoPlayer::GetVideoPlayer() const {
    return GetComponent<VideoPlayer>();
}

void CachedVideoPlayer::PrepareVideo(const std::string& url) {
    GetVideoPlayer()->url = GetVideoCachedUrl(url);
    // The task is not awaited. This showing uses the address, and the copy serves a later
    // PrepareVideo.
    if (!IsVideoCached(url)) {
        CacheVideo(url);
    }
}

void CachedVideoPlayer::Play() {
    GetVideoPlayer()->Play();
}

}  // namespace tavrik
