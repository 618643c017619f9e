#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

/// While a game or the editor shows, says every few seconds whether the frame rate was low or high.
class FrameRateController : public Component {
public:
    enum class Reference { median, average };

    static void Describe(Fields<FrameRateController>& fields);

    int lowFrameRateThreshold = 30;
    int interval = 5;  ///< In seconds.
    Reference reference = Reference::median;
    Event<> onLowFrameRate;
    Event<> onHighFrameRate;

private:
    void Update() override;
    float MeasuredRate();

    std::vector<float> fpsCollection;
    float intervalCounter = 0;
};

}  // namespace tavrik
