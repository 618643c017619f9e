#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/model/script_controller.h"
#include "world/ground/heightmap_range.h"

namespace tavrik {

class TerraformingBrush;
class TerraformingTool;
class Texture;

/// Sculpts the ground with the selected tool and brush while the pointer is held. One press, drag and release is a
/// stroke, and one step to undo. The tools are on its object, and the brushes below it.
class TerraformingControls : public ScriptController {
public:
    static void Describe(Fields<TerraformingControls>& fields);

    static inline Ref<TerraformingControls> instance;
    static inline Event<> TerraformingStarted;
    static inline Event<> TerraformingEnded;
    static inline bool IsControlled = false;  ///< Terrain editing is on, and the editor's other gestures stand aside.

    void Init() override;

    static void StartControls();
    /// Closes a stroke that is still running.
    static void EndControls();

    /// By its BehaviourName.
    static void SelectTool(const std::string& name);
    /// By its object's name.
    static void SelectBrush(const std::string& name);
    static TerraformingTool& Tool();
    static TerraformingBrush& Brush();

    /// Half the brush's width, in metres.
    static float Size() { return instance->size; }
    static void SetSize(float size);
    /// The share of the terrain's height that the middle of the brush moves in a second.
    static float Strength() { return instance->strength; }
    static void SetStrength(float strength);
    static Vector2 SizeMinMax() { return instance->sizeMinMax; }
    static Vector2 StrengthMinMax() { return instance->strengthMinMax; }

    /// What the brush covers; nothing while the pointer is off the ground.
    static HeightmapRange GetSelectedRange();

private:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void StartTerraforming();
    void EndTerraforming();
    void RegisterStrokeUndo();

    Vector2 sizeMinMax{4, 40};
    Vector2 strengthMinMax{0.25f, 1.1f};
    float terraformDelay = 0;  ///< The least time between two steps of the tool.

    std::map<std::string, Ref<TerraformingTool>> tools;
    std::map<std::string, Ref<TerraformingBrush>> brushes;
    Ref<TerraformingTool> selectedTool;
    Ref<TerraformingBrush> selectedBrush;
    float size = 0;
    float strength = 0;

    bool isTerraforming = false;
    float secondsSinceStep = 0;
    std::shared_ptr<Texture> startingTexture;  ///< The heightmap before the stroke.
};

}  // namespace tavrik
