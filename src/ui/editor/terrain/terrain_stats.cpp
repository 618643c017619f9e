// The widgets of the brush's size and strength, and of the terrain's height.

#include <map>

#include <optional>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "catalogue/localization/main_localization_service.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/properties/widgets/stats_labels.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

/// One number of the brush, within the limits that the controls give it. It acts only during terrain editing.
class TerrainBrushStatsItem : public StatsItemWithSliderAndInputField {
public:
    // The limits are asked for at each setup. The brush's present value goes in for both
    // arguments, where TerrainHeightStatsItem passes the default height first.
    void Setup() override {
        const Vector2 limits = number.limits();
        SetMinMaxValues(limits.x, limits.y);
        SetupSlider(number.read(), number.read());
        SyncInputTextWithSliderValue();
    }
    void SetStat() override {
        // Outside terrain editing the slider's value is neither written nor copied to the input
        // field.
        if (TerraformingControls::IsControlled) {
            number.write(SliderValue());
            SyncInputTextWithSliderValue();
        }
    }

protected:
    // Holds plain function pointers, so that one class can serve both numbers; the subclasses
    // below differ only in what they fill in here.
    struct BrushNumber {
        TerrainStatsItemType label;
        float (*read)();
        void (*write)(float);
        Vector2 (*limits)();
    };

    explicit TerrainBrushStatsItem(BrushNumber number) : number(number) { type = MinMaxTypes::Config; }

private:
    void RegisterUndoCommand(float previous) override {
        // SetStat wrote nothing in this case, so there is nothing to take back.
        if (!TerraformingControls::IsControlled) {
            return;
        }
        // Undoing writes the number straight through the table, not through SetStat, and so does
        // not ask IsControlled again. The refresh then brings the widget into line.
        const auto undo = [item = Ref(this), previous] {
            item->number.write(previous);
            item->Refresh();
        };
        RecordUndo(undo, UndoDescriptionConstants::TerrainBrush,
                   {{UndoDescriptionConstants::PropertyName, Localize(LabelKeyOf(number.label))}});
    }

    BrushNumber number;
};

class TerrainBrushSizeStatsItem : public TerrainBrushStatsItem {
public:
    TerrainBrushSizeStatsItem()
        : TerrainBrushStatsItem({TerrainStatsItemType::BrushSize, &TerraformingControls::Size,
                                 &TerraformingControls::SetSize, &TerraformingControls::SizeMinMax}) {}
};

class TerrainBrushStrengthStatsItem : public TerrainBrushStatsItem {
public:
    TerrainBrushStrengthStatsItem()
        : TerrainBrushStatsItem({TerrainStatsItemType::BrushStrength, &TerraformingControls::Strength,
                                 &TerraformingControls::SetStrength, &TerraformingControls::StrengthMinMax}) {}
};

/// How high the highest hill can be.
class TerrainHeightStatsItem : public StatsItemWithSliderAndInputField {
public:
    void Setup() override {
        SetupSlider(GroundHeight::DefaultHeight, Scene::Settings.TerrainHeight());
        SyncInputTextWithSliderValue();
    }
    void SetStat() override {
        // Only the first change of an edit stores this. Later ones, before the undo is registered,
        // would find the height that the edit itself has set.
        if (!storedBeforeEdit) {
            storedBeforeEdit = Scene::Settings.CustomTerrainHeight;
        }
        // The heights have to be noted before the terrain changes, because SetTerrainHeight names
        // the assets only once it has lifted them.
        std::map<int, float> heights;
        for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
            if (asset) {
                heights[asset->id] = asset->transform->Position().y;
            }
        }
        for (const Ref<X_Asset>& lifted : Scene::SetTerrainHeight(SliderValue())) {
            // An id that is already there keeps its first height. If an asset at 2 is lifted to 3
            // and then to 5 in one edit, 2 stays stored.
            previousHeights.try_emplace(lifted->id, heights[lifted->id]);
        }
        SyncInputTextWithSliderValue();
    }

private:
    void RegisterUndoCommand(float previous) override {
        // Emptying the member ends the edit, so that the next SetStat stores afresh. If no SetStat
        // came before, the scene's present value is taken.
        const std::optional<float> stored =
            std::exchange(storedBeforeEdit, std::nullopt).value_or(Scene::Settings.CustomTerrainHeight);
        // The noted heights move into the undo, which leaves the map empty for the next edit.
        const auto undo = [item = Ref(this), previous, stored, heights = std::exchange(previousHeights, {})] {
            // The terrain goes back first, as changing it can move assets and the stored setting;
            // both are put right afterwards.
            Scene::SetTerrainHeight(previous);
            // The height shown may only have been the default.
            Scene::Settings.CustomTerrainHeight = stored;
            for (const auto& [id, height] : heights) {
                // Assets are looked up by id, and one that no longer exists is skipped.
                if (const Ref<X_Asset> asset = X_Assets::GetAssetById(id)) {
                    asset->transform->SetPosition(asset->transform->Position().WithY(height));
                    // Needs both the old ground and the old position, so it comes last for each
                    // asset.
                    asset->Transform->CalculateRelativeYPosToGround();
                }
            }
            item->Refresh();
        };
        RecordChange(LabelKeyOf(TerrainStatsItemType::TerrainHeight), undo);
    }

    std::map<int, float> previousHeights;  ///< By id, of the assets that this edit has lifted.
    // The outer level tells whether an edit has begun, the inner one whether the scene had a
    // height of its own. An edit that starts from the default thus holds an empty inner value and
    // still counts as begun.
    std::optional<std::optional<float>> storedBeforeEdit;
};

}  // namespace

TAVRIK_REGISTER(TerrainBrushSizeStatsItem);
TAVRIK_REGISTER(TerrainBrushStrengthStatsItem);
TAVRIK_REGISTER(TerrainHeightStatsItem);

}  // namespace tavrik
