#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "editor/terrain/terraforming_controls.h"
#include "editor/terrain/terraforming_tools.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

/// The mean over a stroke through a village of 2,000 assets, which it lifts: each round a stroke along the same line,
/// after one untimed.
Rounds BrushStrokes() {
    constexpr int Steps = 100;
    constexpr int Strokes = 5;
    constexpr float MetresPerStep = 0.5f;
    BenchGame bench;
    bench.Furnish(2000);
    bench.Store();
    bench.Open();
    bench.app.Wait(1);
    TerraformingControls::StartControls();
    TerraformingControls::SetSize(TerraformingControls::SizeMinMax().y);
    TerraformingTool& tool = TerraformingControls::Tool();
    const auto stroke = [&] {
        tool.OnStartTerraforming();
        return MillisecondsOf([&] {
                   for (int step = 0; step < Steps; ++step) {
                       Vector3 place{MetresPerStep * static_cast<float>(step), 0, 5};
                       place.y = GroundHeight::GetHeightAtWorldPosExact(place.XZ());
                       tool.DoTerraforming(Ground::Height->GetMappingRange(place, TerraformingControls::Size()));
                   }
               }) /
               Steps;
    };
    return AfterWarmUp(Strokes, stroke);
}

/// The strokes of four processes, two at a time, and the fastest: one process's strokes agree within a few percent,
/// while whole processes stood apart (0.82-1.21 ms in runs in a row, one process each), and four processes at once were
/// all slow together in one run of five. Four two at a time read 0.816-0.849 in five runs in a row, six 0.794-0.865.
/// The two pairs are two parts of the run, as the memory's pace holds a level for seconds to tens of seconds and both
/// pairs one after the other often fell in the same slow one: on a slower machine, in 20 runs of the four frame figures
/// by name taking turns with 20 of one part, at load 14-83, they read 0.800-1.046 ms (10.1% from run to run, 8 of 19
/// pairs more than a tenth apart) against 0.820-1.297 (19.6%, 13 of 19).
Rounds BrushStep() {
    return InProcessesAtOnce(4, 2, &BrushStrokes);
}

const Figure brushStep{"brush_step_ms", &BrushStep, Summary::Least, Order::Usual, Scratch::Memory, 2};

}  // namespace
}  // namespace tavrik
