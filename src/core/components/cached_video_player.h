#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class VideoPlayer;

/// Has the video player on its object fetch each video once, and play the kept copy from then on.
class CachedVideoPlayer : public Component {
public:
    static void Describe(Fields<CachedVideoPlayer>& fields);

    static std::string SaveVideosPath();
    /// Where the copy lies, or would lie.
    static std::string GetLocalCacheUrl(const std::string& url);
    static bool IsVideoCached(const std::string& url);
    /// The copy when there is one, else the address itself.
    static std::string GetVideoCachedUrl(const std::string& url);
    /// A failed download is logged, and leaves no file.
    static Task<> CacheVideo(std::string url);

    Ref<VideoPlayer> GetVideoPlayer() const;
    /// Points the player at the video, and starts keeping a copy if there is none.
    void PrepareVideo(const std::string& url);
    void Play();
};

}  // namespace tavrik
