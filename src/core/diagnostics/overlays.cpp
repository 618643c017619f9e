/*
 * Fills the text label beside each component with figures for developers: two frame rates,
 * refreshed as frames go by, and the versions, written once on waking. FPSOverlay averages the
 * rates of single frames, whereas FPSDisplay divides a number of frames by the time they took.
 */
#include "core/diagnostics/overlays.h"

#include <numeric>

#include "core/config/app_config.h"
#include "core/config/constants.h"
#include "engine/io/format.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

constexpr std::size_t AveragedFrames = 200;

}  // namespace

TAVRIK_REGISTER(FPSOverlay);
TAVRIK_REGISTER(FPSDisplay);
TAVRIK_REGISTER(VersionLabel);

void FPSOverlay::Describe(Fields<FPSOverlay>& fields) {
    fields.Add("updateInterval", &FPSOverlay::updateInterval);
}

void FPSOverlay::Update() {
    if (Clock::DeltaTime() <= 0) {
        return;
    }
    elapsed += Clock::DeltaTime();
    // Frames of 0.01 and 0.03 seconds give rates of 100 and 33.3, shown as 66.67; FPSDisplay would
    // make it 2 / 0.04 = 50.
    summedRates += 1 / Clock::UnscaledDeltaTime();
    ++frames;
    if (elapsed >= updateInterval) {
        GetComponent<TextLabel>()->SetText(Format("{0:F2} FPS", summedRates / static_cast<float>(frames)));
        elapsed = summedRates = 0;
        frames = 0;
    }
}

void FPSDisplay::Update() {
    times.push_back(Clock::UnscaledDeltaTime());
    // The 201st time pushes out the oldest.
    if (times.size() > AveragedFrames) {
        times.pop_front();
    }
    const float total = std::accumulate(times.begin(), times.end(), 0.f);
    GetComponent<TextLabel>()->SetText(ToText(static_cast<float>(times.size()) / total));
}

void VersionLabel::OnWake() {
    GetComponent<TextLabel>()->SetText(Format("Tavrik {0}\nAssets Version {1}\nBundle Version Code 294",
                                              AppConfig::Instance().version, BuildAssetBundleVersion));
}

}  // namespace tavrik
