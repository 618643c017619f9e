#pragma once

#include <deque>

#include "engine/scene/component.h"

// Labels for developers. Each of these components lies on the object of the label that it fills.
namespace tavrik {

class TextLabel;

/// The frame rate of the last moment, as "59.94 FPS". It stands still while the game does.
class FPSOverlay : public Component {
public:
    static void Describe(Fields<FPSOverlay>& fields);

    float updateInterval = 0.1f;

private:
    void Update() override;

    float elapsed = 0;
    float summedRates = 0;
    int frames = 0;
};

/// The frame rate over the last 200 frames.
class FPSDisplay : public Component {
    void Update() override;

    std::deque<float> times;
};

/// The versions of the app and of its bundles.
class VersionLabel : public Component {
    void OnWake() override;
};

}  // namespace tavrik
