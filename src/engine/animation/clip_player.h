#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/tween.h"

namespace tavrik {

/// Plays one clip at a time on its object: a door's swing, a panel's entrance. The last pose stays when a clip ends.
class ClipPlayer : public Animated {
public:
    static void Describe(Fields<ClipPlayer>& fields);

    ClipPlayer() : Animated(Stage::Pose) {}

    /// Beside these it plays the clips of a model at or below its object.
    std::shared_ptr<ClipSet> clips;
    std::string defaultClip;
    bool playOnEnable = false;
    float speed = 1;  ///< Below 0, a clip plays from its end.
    TimeBase timeBase = TimeBase::Game;
    Event<std::string> onFinished;  ///< Gives the clip's name.

    /// Starts the clip anew and shows its first pose at once. False when there is no such clip.
    bool Play(std::string_view name);
    bool PlayDefault() { return Play(defaultClip); }
    /// Plays the clip, and ends when that no longer plays, for whatever reason.
    Task<> PlayToEnd(std::string name);
    /// Shows the clip's pose at that part of its length, and stops.
    bool ShowPose(std::string_view name, float fraction);
    /// Deactivating the object stops it too.
    void Stop() { playing = nullptr; }

    bool IsPlaying() const { return playing && IsActiveAndEnabled(); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && playing->name == name; }
    /// Null when there is none.
    const AnimationClip* Clip(std::string_view name);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    bool Animate() override;
    void Show(const AnimationClip& clip, double clipTime);
    void PlayNamed(const std::string& name) { Play(name); }

    PoseMixer mixer;
    std::vector<std::shared_ptr<ClipSet>> heldSets;
    const AnimationClip* playing = nullptr;
    double time = 0;
};

}  // namespace tavrik
