#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Image;
class VideoPlayer;

/// Shows a video's first frame as a poster, and plays and pauses it. Its layout is `VideoView`.
class VideoPlayerHandler : public Component {
public:
    static void Describe(Fields<VideoPlayerHandler>& fields);

    /// An empty address keeps the player's.
    void PrepareVideoPlayer(const std::string& address = {});
    /// Pauses a video that plays.
    void PlayVideo();
    void PauseVideo();
    /// Back to the poster.
    void StopVideo();

private:
    void OnWake() override;
    void OnEnable() override;
    void ShowPreparing(bool isPreparing);

    bool autoInitOnEnable = false;
    Ref<VideoPlayer> videoPlayer;
    Ref<Image> videoRenderTexture;
    Ref<SceneObject> playButtonTexture;
    Ref<Button> playButton;
    Ref<SceneObject> loadingSpinner;
};

}  // namespace tavrik
