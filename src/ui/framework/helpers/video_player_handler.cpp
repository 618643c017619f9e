/*
 * Takes a video through preparing, poster, playing and paused, and keeps the picture, play symbol
 * and spinner in step with the player. PrepareVideoPlayer shows the spinner and locks the button
 * until the player's prepared event brings the picture and unlocks it. From then on the button
 * switches between playing and pausing, and a video that ends without looping is prepared again.
 */
#include "ui/framework/helpers/video_player_handler.h"

#include "engine/render/video/video_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {

TAVRIK_REGISTER(VideoPlayerHandler);

void VideoPlayerHandler::Describe(Fields<VideoPlayerHandler>& fields) {
    fields.Add("autoInitOnEnable", &VideoPlayerHandler::autoInitOnEnable);
    fields.Required("videoPlayer", &VideoPlayerHandler::videoPlayer);
    fields.Required("videoRenderTexture", &VideoPlayerHandler::videoRenderTexture);
    fields.Required("playButtonTexture", &VideoPlayerHandler::playButtonTexture);
    fields.Required("playButton", &VideoPlayerHandler::playButton);
    fields.Required("loadingSpinner", &VideoPlayerHandler::loadingSpinner);
}

void VideoPlayerHandler::OnWake() {
    playButton->onClick.Add(this, &VideoPlayerHandler::PlayVideo);
    videoPlayer->prepared.Add(this, [this] { ShowPreparing(false); });
    videoPlayer->ended.Add(this, [this] {
        if (!videoPlayer->loop) {
            StopVideo();
        }
    });
}

void VideoPlayerHandler::OnEnable() {
    // Being disabled has stopped the player.
    playButtonTexture->SetActive(true);
    if (autoInitOnEnable) {
        PrepareVideoPlayer();
    }
}

void VideoPlayerHandler::PrepareVideoPlayer(const std::string& address) {
    if (!address.empty()) {
        videoPlayer->url = address;
    }
    // The old picture goes at once; the prepared event puts the new output in its place.
    videoRenderTexture->sprite = nullptr;
    ShowPreparing(true);
    videoPlayer->Pause();
    videoPlayer->Prepare();
}

void VideoPlayerHandler::ShowPreparing(bool isPreparing) {
    if (!isPreparing) {
        videoRenderTexture->sprite = videoPlayer->Output();
    }
    loadingSpinner->SetActive(isPreparing);
    // The symbol stays hidden while preparing, and also if the video already plays when that is
    // done.
    playButtonTexture->SetActive(!isPreparing && !videoPlayer->IsPlaying());
    playButton->SetInteractable(!isPreparing);
}

void VideoPlayerHandler::PlayVideo() {
    if (videoPlayer->IsPlaying()) {
        PauseVideo();
        return;
    }
    // Takes back the gray tint that PauseVideo gives.
    videoRenderTexture->color = Color::White;
    playButtonTexture->SetActive(false);
    videoPlayer->Play();
}

void VideoPlayerHandler::PauseVideo() {
    videoPlayer->Pause();
    videoRenderTexture->color = Color::Gray;
    playButtonTexture->SetActive(true);
}

void VideoPlayerHandler::StopVideo() {
    PauseVideo();
    // Prepares directly, not through PrepareVideoPlayer, so the picture stays and no spinner
    // appears. The prepared event then sets the output anew.
    videoPlayer->Prepare();
}

}  // namespace tavrik
