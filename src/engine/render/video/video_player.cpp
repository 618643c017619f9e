/*
 * Plays a video as one routine, which opens it, shows each decoded picture once the player's time
 * reaches it, and waits at the end to be played again. Play, Pause and Stop change flags that the
 * routine reads as it goes on. Decoding and rewinding run on a worker, one awaited call after
 * another, so the decoder is not used by two at once. Sound is steered apart from the routine,
 * from each update.
 */
#include "engine/render/video/video_player.h"

#include "engine/audio/sound_source.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "engine/render/video/video_decoder.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

Task<std::shared_ptr<VideoDecoder>> OpenVideo(std::string address) {
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        co_return co_await RunOnWorker([address] { return std::make_shared<VideoDecoder>(ReadFile(address)); });
    }
    // The body is the whole video: it is handed on, not copied on the main thread.
    HttpResponse response = co_await Taking(Http::Get(address));
    if (!response.IsValid()) {
        throw IoError("video", response.error);
    }
    // Mutable, so that the bytes can be moved on into the decoder; a const capture would be
    // copied.
    co_return co_await RunOnWorker(
        [bytes = std::move(response.body)]() mutable { return std::make_shared<VideoDecoder>(std::move(bytes)); });
}

}  // namespace

TAVRIK_REGISTER(VideoPlayer);

void VideoPlayer::Describe(Fields<VideoPlayer>& fields) {
    fields.Add("url", &VideoPlayer::url);
    fields.Add("loop", &VideoPlayer::loop);
    fields.Add("playOnEnable", &VideoPlayer::playOnEnable);
}

const std::shared_ptr<Texture>& VideoPlayer::Output() {
    if (!output) {
        output = Texture::Create(1, 1);
        output->Fill(Color::Black);
    }
    return output;
}

void VideoPlayer::OnEnable() {
    if (playOnEnable && !url.empty()) {
        Play();
    }
}

void VideoPlayer::Prepare() {
    Stop();
    if (IsActiveAndEnabled()) {
        // Set before the routine starts, because its first step runs inside StartRoutine. When the
        // component is not active this stays empty, and Play then keeps no wish to play.
        openedUrl = url;
        running = StartRoutine(Run(url));
    }
}

void VideoPlayer::Play() {
    // An empty openedUrl differs from every url, so Play opens anew after Stop or a failure but
    // only resumes after Pause.
    if (openedUrl != url) {
        Prepare();
    }
    if (!wantsToPlay) {
        wantsToPlay = openedUrl.has_value();
        lastTick = Clock::UnscaledNow();
    }
}

void VideoPlayer::Stop() {
    running.Stop();
    Silence();
    sound.reset();
    openedUrl.reset();
    isPrepared = wantsToPlay = false;
    time = 0;
}

Task<> VideoPlayer::Run(std::string address) {
    std::string problem;
    try {
        const std::shared_ptr<VideoDecoder> decoder = co_await OpenVideo(address);
        // Asked once for each opening: a SoundSource added later stays silent until the video is
        // opened again.
        if (GetComponent<SoundSource>()) {
            // A sound track that cannot be read leaves the pictures to play on in silence.
            sound = co_await RunOnWorker([decoder]() -> std::shared_ptr<SoundClip> {
                try {
                    return decoder->Sound();
                } catch (const IoError&) {
                    return nullptr;
                }
            });
        }
        while (true) {
            co_await PlayOnce(decoder);
            Silence();
            // Settled before the event, so that a listener's Play is not overwritten and starts
            // the video again even without loop.
            wantsToPlay = wantsToPlay && loop;
            ended();
            co_await Until([this] { return wantsToPlay; });
            co_await RunOnWorker([decoder] { decoder->Rewind(); });
        }
    } catch (const IoError& error) {
        problem = error.what();
    }
    // Cleared before listeners hear of the failure, so that they find the player closed.
    openedUrl.reset();
    isPrepared = wantsToPlay = false;
    Silence();
    failed(problem);
}

Task<> VideoPlayer::PlayOnce(std::shared_ptr<VideoDecoder> decoder) {
    // Each picture comes from the worker as it is, and becomes the output's, with no copy of its pixels on the main
    // thread.
    const auto decode = [&] { return Taking(RunOnWorker([decoder, now = time] { return decoder->NextFrame(now); })); };
    time = 0;
    std::optional<VideoFrame> frame = co_await decode();
    if (!frame) {
        throw IoError("video", "it has no pictures");
    }
    // The wait for the first picture does not count as playing time; later decoding does.
    lastTick = Clock::UnscaledNow();
    double end = 0;
    for (; frame; frame = co_await decode()) {
        co_await AdvanceTo(frame->time);
        end = frame->time + frame->length;
        Show(*frame);
    }
    // The last picture keeps its full length: one at 9.96 s lasting 0.04 s holds back the end
    // until 10 s.
    co_await AdvanceTo(end);
}

// Adds the time since lastTick while playing, and returns once `due` is reached. From 0, in steps
// of 0.016 s, a picture due at 0.04 comes at 0.048; the 0.008 over stays in `time`, so lateness
// does not add up. A paused video holds even a picture that is due, except the first, which needs
// no Play.
Task<> VideoPlayer::AdvanceTo(double due) {
    while (true) {
        const double elapsed = Clock::UnscaledNow() - std::exchange(lastTick, Clock::UnscaledNow());
        time += IsPlaying() ? elapsed : 0;
        if (time >= due && (wantsToPlay || !isPrepared)) {
            co_return;
        }
        co_await NextFrame();
    }
}

void VideoPlayer::FollowWithSound() {
    if (IsPlaying() == isSounding || !sound) {
        return;
    }
    const Ref<SoundSource> speaker = GetComponent<SoundSource>();
    if (!speaker) {
        return;
    }
    isSounding = IsPlaying();
    if (isSounding) {
        speaker->clip = sound;
        // `time` was last brought up to date at lastTick, so what has passed since is added: 2.00
        // s, ticked 0.02 s ago, starts the sound at 2.02 s.
        speaker->PlayFrom(static_cast<float>(time + Clock::UnscaledNow() - lastTick));
    } else {
        speaker->Stop();
    }
}

void VideoPlayer::Silence() {
    if (const Ref<SoundSource> speaker = GetComponent<SoundSource>(); speaker && std::exchange(isSounding, false)) {
        speaker->Stop();
    }
}

void VideoPlayer::Show(VideoFrame& frame) {
    if (Output()->Width() != frame.width || output->Height() != frame.height) {
        output->Resize(frame.width, frame.height);
    }
    output->SwapBytes(frame.bytes);
    if (!std::exchange(isPrepared, true)) {
        prepared();
    }
    // A listener to `prepared` may have stopped the player, and then no frame is announced.
    if (isPrepared) {
        frameReady();
    }
}

}  // namespace tavrik
