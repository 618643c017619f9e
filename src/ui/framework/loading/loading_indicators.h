#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

/// A row of dots that pulse one after another.
class CreatorLoadingIndicator : public Component {
public:
    static void Describe(Fields<CreatorLoadingIndicator>& fields);

    /// Restarts the pulse, which runs for as long as the component is enabled.
    void StartLoading() { sinusCounter = 0; }

private:
    void Update() override;

    std::vector<Ref<Transform>> rectTransform;
    float speed = 1;  ///< Radians a second.
    float sinusCounter = 0;
};

/// Turns a spinner clockwise.
class StartupLoadingIndicator : public Component {
public:
    static void Describe(Fields<StartupLoadingIndicator>& fields);

private:
    void Update() override;

    Ref<Transform> spinnerRectTransform;
    float rotateSpeed = 20;  ///< Degrees a second.
};

}  // namespace tavrik
