/*
 * Changes the heightmap under the brush, one step at a time. Each tool gives Sculpt a rule for a
 * single pixel; Sculpt applies it over the range, then has the touched chunks redrawn and the
 * assets there adjusted. OnStartTerraforming must run before a stroke's first step, since it
 * clears the rounding remainders and, for the flat tool, picks the target height.
 */
#include "editor/terrain/terraforming_tools.h"

#include <cmath>

#include "controls/controls.h"
#include "core/facades/tavrik_layers.h"
#include "editor/terrain/terraforming_brush.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

// The share for one fixed tick: a strength of 0.45 with a tick of 0.02 seconds gives 0.009 of the
// terrain's height.
float StepAtStrength() {
    return TerraformingControls::Strength() * Clock::FixedStep();
}

}  // namespace

TAVRIK_REGISTER(TerraformingAdd);
TAVRIK_REGISTER(TerraformingSubstract);
TAVRIK_REGISTER(TerraformingFlat);
TAVRIK_REGISTER(TerraformingSmooth);

void TerraformingTool::Describe(Fields<TerraformingTool>& fields) {
    fields.Add("BehaviourName", &TerraformingTool::BehaviourName);
}

void TerraformingTool::OnStartTerraforming() {
    // Emptying the list makes the next resize fill it with zeros. Later steps of the stroke find
    // it at full size and keep their values.
    remainders.clear();
}

void TerraformingTool::Sculpt(const HeightmapRange& range, const PixelRule& rule) {
    constexpr std::size_t Side = GroundHeight::HeightmapSize;
    // Catches the empty range of a pointer off the ground, before the brush divides by the range's
    // size.
    if (range.Range().x <= 0 || range.Range().y <= 0) {
        return;
    }
    remainders.resize(Side * Side);
    GroundHeight& ground = *Ground::Height;
    const TerraformingBrush& brush = TerraformingControls::Brush();
    // Partly covered pixels count too: a range from 10.3 to 14.2 visits 10 to 14.
    const Vector2i first = Vector2i::Truncated(range.StartIndex());
    for (int y = first.y; y < CeilToInt(range.EndIndex().y); ++y) {
        for (int x = first.x; x < CeilToInt(range.EndIndex().x); ++x) {
            const auto stored = [&] { return ground.GetPixelHeight(static_cast<float>(x), static_cast<float>(y)); };
            float& remainder = remainders[y * Side + x];
            if (const auto height = rule(stored() + remainder, brush.GetBrushValue(range, x, y))) {
                ground.SetPixelHeight(x, y, *height);
                // Reads the pixel again to learn what was really stored. If 0.501 comes back as
                // 0.5, the next step starts from 0.5 + 0.001. The clamp stops a remainder from
                // piling up beyond the limits, which would delay a later step the other way.
                remainder = Clamp01(*height) - stored();
            }
        }
    }
    RedrawChunks(range);
}

void TerraformingTool::RedrawChunks(const HeightmapRange& range) {
    Ground::Draw->Draw(FindEffectedChunks(range));
    Ground::Height->AdjustEffectedAssets(range);
}

std::vector<Ref<GroundChunk>> TerraformingTool::FindEffectedChunks(const HeightmapRange& range) {
    constexpr float HalfHeight = 999;
    // A pixel also tilts the normals of the cells beside it.
    const float reach = range.WorldRange + Ground::Scale;
    // The box is centred on height 0 and very tall, so chunks are found by their place on the map.
    const auto area =
        Physics::Volume::Box({range.WorldCenterXZ.x, 0, range.WorldCenterXZ.y}, {reach, HalfHeight, reach});
    std::vector<Ref<GroundChunk>> chunks;
    for (const Collider* trigger : Physics::Overlap(area, TavrikLayers::ChunkOverlapLayerMask())) {
        chunks.push_back(trigger->GetComponent<GroundChunk>());
    }
    return chunks;
}

void TerraformingAdd::DoTerraforming(const HeightmapRange& range) {
    Sculpt(range, [step = StepAtStrength()](float height, float brushValue) { return height + brushValue * step; });
}

void TerraformingSubstract::DoTerraforming(const HeightmapRange& range) {
    Sculpt(range, [step = StepAtStrength()](float height, float brushValue) { return height - brushValue * step; });
}

void TerraformingFlat::OnStartTerraforming() {
    TerraformingTool::OnStartTerraforming();
    if (const auto hit = Controls::RayToMouse(TavrikLayers::GroundLayerMask())) {
        // Turns metres into a share: 12 on a terrain 60 high is 0.2. If the ray misses, the height
        // of the previous stroke stays.
        flatHeight = GroundHeight::GetHeightAtWorldPosExact(hit->point.XZ()) / Scene::Settings.TerrainHeight();
    }
}

void TerraformingFlat::DoTerraforming(const HeightmapRange& range) {
    constexpr float SnapDistance = 0.02f;
    Sculpt(range, [this, step = 2 * StepAtStrength()](float height, float brushValue) {
        // With a target of 0.5, a pixel at 0.485 jumps straight to it under even a weak brush, and
        // one at 0.4 moves by the step. Where the brush value is 0, the pixel keeps its height.
        const bool snaps = brushValue > 0 && std::abs(height - flatHeight) < SnapDistance;
        return snaps ? flatHeight : MoveTowards(height, flatHeight, brushValue * step);
    });
}

void TerraformingSmooth::DoTerraforming(const HeightmapRange& range) {
    constexpr float SnapDistance = 0.03f, LeastBrushValue = 0.3f, Pace = 0.5f;
    // Taken before the first write, so every pixel of this step heads for the same mean; the next
    // step measures it anew.
    const float mean = Ground::Height->GetMediumHeight(range);
    Sculpt(range, [mean, step = Pace * Clock::FixedStep()](float height, float brushValue) -> std::optional<float> {
        if (brushValue < LeastBrushValue) {
            // Leaves both the pixel and its remainder untouched.
            return std::nullopt;
        }
        return std::abs(height - mean) <= SnapDistance ? mean : MoveTowards(height, mean, brushValue * step);
    });
}

}  // namespace tavrik
