#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "world/ground/heightmap_range.h"

namespace tavrik {

class GroundChunk;

/// One way to change the ground under the brush. Heights are shares of the terrain's height.
class TerraformingTool : public Component {
public:
    static void Describe(Fields<TerraformingTool>& fields);

    std::string BehaviourName;

    /// Once for each stroke, before its first step.
    virtual void OnStartTerraforming();
    /// One step of a stroke. The ground shows it, and answers queries, at once.
    virtual void DoTerraforming(const HeightmapRange& range) = 0;

protected:
    /// Gives a pixel's new height from its height and the brush's value there, or nothing to leave it alone.
    using PixelRule = std::function<std::optional<float>(float height, float brushValue)>;

    void Sculpt(const HeightmapRange& range, const PixelRule& rule);

private:
    static void RedrawChunks(const HeightmapRange& range);
    static std::vector<Ref<GroundChunk>> FindEffectedChunks(const HeightmapRange& range);

    /// What each pixel lost to rounding in this stroke. A step is only a level or two of the heightmap's 256, so
    /// without it a soft brush would build terraces.
    std::vector<float> remainders;
};

class TerraformingAdd : public TerraformingTool {
public:
    void DoTerraforming(const HeightmapRange& range) override;
};

class TerraformingSubstract : public TerraformingTool {
public:
    void DoTerraforming(const HeightmapRange& range) override;
};

/// Levels the ground at the height where the stroke began.
class TerraformingFlat : public TerraformingTool {
public:
    void OnStartTerraforming() override;
    void DoTerraforming(const HeightmapRange& range) override;

private:
    float flatHeight = 0;
};

/// Draws the ground towards its mean height under the brush, at one pace whatever the strength.
class TerraformingSmooth : public TerraformingTool {
public:
    void DoTerraforming(const HeightmapRange& range) override;
};

}  // namespace tavrik
