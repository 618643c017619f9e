/*
 * Plays one clip by moving a time along it, frame by frame. Play sets the clip and its starting
 * time and shows the first pose; Animate then moves the time on, shows the new pose, and sends the
 * events that were passed. The clip is a bare pointer into a set that heldSets keeps alive.
 */
#include "engine/animation/clip_player.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ClipPlayer);

void ClipPlayer::Describe(Fields<ClipPlayer>& fields) {
    fields.Add("clips", &ClipPlayer::clips);
    fields.Add("defaultClip", &ClipPlayer::defaultClip);
    fields.Add("playOnEnable", &ClipPlayer::playOnEnable);
    fields.Add("speed", &ClipPlayer::speed);
    fields.Add("timeBase", &ClipPlayer::timeBase);
    fields.Add("onFinished", &ClipPlayer::onFinished);
    fields.Method("Play", &ClipPlayer::PlayNamed);
    fields.Method("Stop", &ClipPlayer::Stop);
}

const AnimationClip* ClipPlayer::Clip(std::string_view name) {
    return FindClip(name, clips, *sceneObject, heldSets);
}

void ClipPlayer::OnEnable() {
    // A clip may have been started while the object was inactive; it goes on and the default one
    // does not replace it.
    if (playing) {
        KeepAnimating();
    } else if (playOnEnable) {
        PlayDefault();
    }
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* clip = Clip(name);
    if (!clip) {
        return false;
    }
    playing = clip;
    time = speed < 0 ? clip->length : 0;
    KeepAnimating();
    Show(*clip, time);
    return true;
}

// The name is taken by value because the coroutine outlives the call, and its condition reads the
// name until the wait ends. An unknown clip ends the task at once.
Task<> ClipPlayer::PlayToEnd(std::string name) {
    if (Play(name)) {
        co_await Until([&] { return !IsPlaying(name); });
    }
}

bool ClipPlayer::ShowPose(std::string_view name, float fraction) {
    const AnimationClip* clip = Clip(name);
    if (clip) {
        // Only a clip that was found stops the one playing; a wrong name changes nothing.
        Stop();
        Show(*clip, clip->length * fraction);
    }
    return clip != nullptr;
}

void ClipPlayer::Show(const AnimationClip& clip, double clipTime) {
    const auto seconds = static_cast<float>(clipTime);
    mixer.Add(*transform, clip, clip.loop ? Repeat(seconds, clip.length) : seconds, 1);
    mixer.FinishLayer(1);
    mixer.Write();
}

bool ClipPlayer::Animate() {
    if (!playing) {
        return false;
    }
    const AnimationClip& clip = *playing;
    const double before = std::exchange(time, time + DeltaTimeOf(timeBase) * speed);
    // The end counts only once it is passed. With a length of 1 and a step from 0.95 to 1.05, an
    // event at 1 is therefore still collected in the last frame.
    const bool hasEnded = !clip.loop && (speed < 0 ? time < 0 : time > clip.length);
    std::vector<AnimationEvent> events;
    CollectEvents(clip, before, time, events);
    // Stopping comes before the events and onFinished, so that a receiver may start another clip
    // without having it stopped here. The result then tells that the new one needs frames.
    if (hasEnded) {
        Stop();
    }
    Show(clip, time);
    SendEvents(sceneObject, events);
    if (hasEnded) {
        onFinished(clip.name);
    }
    return playing != nullptr;
}

}  // namespace tavrik
