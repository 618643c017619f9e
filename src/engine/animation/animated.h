#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// A component that moves things in the frame's animation phase: after the updates, and before the late ones.
class Animated : public Component {
protected:
    /// All poses are made before any is corrected.
    enum class Stage { Pose, Correction };

    explicit Animated(Stage stage) : stage(stage) {}

    /// Has Animate called every frame, until it gives false or the component is disabled.
    void KeepAnimating();

    /// Asks memory, ahead of Animate, for what it reads: a first stage for the blocks that the component points to, and
    /// a second, some turns later, for the blocks that those point to. Neither may rely on what it asked for.
    virtual void PrefetchBlocks() const {}
    virtual void PrefetchInner() const {}

private:
    friend void AnimateAll();

    virtual bool Animate() = 0;

    Stage stage;
    bool isListed = false;
    bool isWanted = false;
};

}  // namespace tavrik
