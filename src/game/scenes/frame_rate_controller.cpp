/*
 * Samples the frame rate on updates in the play or editor state. Once the summed frame times reach
 * the interval, it raises the low or high event and starts a new window.
 */
#include "game/scenes/frame_rate_controller.h"

#include <algorithm>
#include <numeric>

#include "core/types/gui_state.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(FrameRateController);

void FrameRateController::Describe(Fields<FrameRateController>& fields) {
    fields.Add("lowFrameRateThreshold", &FrameRateController::lowFrameRateThreshold);
    fields.Add("interval", &FrameRateController::interval);
    fields.Add("reference", &FrameRateController::reference);
    fields.Add("onLowFrameRate", &FrameRateController::onLowFrameRate);
    fields.Add("onHighFrameRate", &FrameRateController::onHighFrameRate);
}

void FrameRateController::Update() {
    if ((GuiPhase::State != GuiState::Play && GuiPhase::State != GuiState::Editor) || Clock::DeltaTime() <= 0) {
        return;
    }
    fpsCollection.push_back(1 / Clock::DeltaTime());
    intervalCounter += Clock::DeltaTime();
    if (intervalCounter < static_cast<float>(interval)) {
        return;
    }
    // With two samples or fewer the window is dropped without an event. A rate equal to the
    // threshold counts as high.
    if (fpsCollection.size() > 2) {
        MeasuredRate() < static_cast<float>(lowFrameRateThreshold) ? onLowFrameRate() : onHighFrameRate();
    }
    fpsCollection.clear();
    intervalCounter = 0;
}

float FrameRateController::MeasuredRate() {
    if (reference == Reference::average) {
        return std::reduce(fpsCollection.begin(), fpsCollection.end()) / static_cast<float>(fpsCollection.size());
    }
    // Reorders the samples in place, which is fine as they are cleared right after. Of 20, 30, 40
    // and 60 it takes index 2, so 40.
    std::ranges::sort(fpsCollection);
    return fpsCollection[fpsCollection.size() / 2];
}

}  // namespace tavrik
