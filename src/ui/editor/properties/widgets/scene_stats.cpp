// The widgets of what holds for the whole game.

#include <optional>

#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/messages/messages.h"
#include "engine/render/environment.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/pages/settings_pages.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/framework/values/sliders.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/game/gui.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// Puts the settings of the whole scene on sliders and switches, all of them working on the shared
// Scene::Settings. A slider writes its number through Write and first keeps the optional stored
// before the edit, so that undo can tell a chosen number from one that came from the style. A
// scene switch is undone by writing its old flag back, while a game rule just starts a save. For a
// slider, SetStat has to run before RegisterUndoCommand, or the old stored state is already lost.
// The style's defaults come from here, with a plain Styling standing in while no style asset is
// set.
const Styling& SceneDefaults() {
    static const Styling withoutStyle;
    return X_Assets::StyleAsset ? X_Assets::StyleAsset->Styling : withoutStyle;
}

/// A slider for one number of the scene's settings.
class SceneNumberStatsItem : public StatsItem {
public:
    void SetStat() override {
        // Captures once per edit. If SetStat runs for 5, 6 and 7 during one drag, the state from
        // before the 5 is the one kept.
        if (!storedBeforeEdit) {
            storedBeforeEdit = Stored();
        }
        Write(SliderValue());
    }

protected:
    explicit SceneNumberStatsItem(const char* labelKey) : labelKey(labelKey) {}

    virtual void Write(float value) const = 0;
    /// As a save stores it: none leaves the number to the style.
    virtual std::optional<float>& Stored() const = 0;

private:
    void RegisterUndoCommand(float previous) override {
        // The exchange empties the member, so the next edit captures anew. If no SetStat came
        // first, the present stored state is used instead.
        const std::optional<float> stored = std::exchange(storedBeforeEdit, std::nullopt).value_or(Stored());
        RecordChange(labelKey, [item = Ref(this), previous, stored] {
            // Write comes first because it applies the number to the scene, but it can also store
            // it. If the style gave 10 and nothing was stored, this applies 10 and the assignment
            // below puts back none, so the scene follows its style again.
            item->Write(previous);
            // What the slider showed may only have been the style's.
            item->Stored() = stored;
            // Comes last, so the widget shows the restored setting.
            item->Refresh();
        });
    }

    const char* labelKey;
    // Two layers of empty: the outer one means that no edit is under way, the inner one that the
    // number came from the style when the edit began.
    std::optional<std::optional<float>> storedBeforeEdit;
};

/// How much nearer than usual the fog begins. The editor has fog only while this shows.
class FogStatsItem : public SceneNumberStatsItem {
public:
    FogStatsItem() : SceneNumberStatsItem("Fog") {}

    void Setup() override {
        // The slider holds a difference, not a distance. With FogStart at 100 and Fog() at 70 it
        // shows 30, and Write(30) turns that back into 70.
        SetupSlider(0, Scene::Settings.FogStart - Scene::Settings.Fog());
        Environment::Current().fog = true;
    }

private:
    // The widget can also go away because play has begun, and then the fog has to stay on.
    void OnDisable() override { Environment::Current().fog = Gui::State == GuiState::Play; }
    void Write(float value) const override {
        Scene::Settings.CustomFogStart = Scene::Settings.FogStart - value;
        // The setting alone does not change the picture, so the fog is refreshed after it.
        Scene::RefreshFog();
    }
    std::optional<float>& Stored() const override { return Scene::Settings.CustomFogStart; }
};

class GravityStatsItem : public SceneNumberStatsItem {
public:
    GravityStatsItem() : SceneNumberStatsItem("Gravity") {}

    // The first number is the style's default, the second the one in force, which may be the
    // creator's own.
    void Setup() override { SetupSlider(SceneDefaults().Gravity, Scene::Settings.Gravity()); }

private:
    void Write(float value) const override { Scene::SetGravity(value); }
    std::optional<float>& Stored() const override { return Scene::Settings.CustomGravity; }
};

class LightIntensityStatsItem : public SceneNumberStatsItem {
public:
    LightIntensityStatsItem() : SceneNumberStatsItem("Light Intensity") {}

    void Setup() override { SetupSlider(SceneDefaults().LightIntensity, Scene::Settings.LightIntensity()); }

private:
    void Write(float value) const override { Scene::SetLightIntensity(value); }
    std::optional<float>& Stored() const override { return Scene::Settings.CustomLightIntensity; }
};

class WaterHeightStatsItem : public SceneNumberStatsItem {
public:
    WaterHeightStatsItem() : SceneNumberStatsItem("Water Height") {}

    void Setup() override {
        // A style without water hides the widget and leaves before the slider is set up.
        if (!SceneDefaults().HasWater) {
            sceneObject->SetActive(false);
            return;
        }
        SetupSlider(SceneDefaults().WaterHeight, Scene::Settings.WaterHeight());
        // Read back from the slider instead of taken from the settings, so that a value the slider
        // adjusts on its own does not look like an edit in OnDisable.
        savedSliderValue = SliderValue();
    }

private:
    void OnDisable() override {
        // Takes one snapshot when the widget closes instead of one per step. Moving from 2 to 4
        // and back to 2 takes none, and neither does a height that still comes from the style.
        if (slider && Scene::Settings.CustomWaterHeight && SliderValue() != savedSliderValue) {
            SceneSnapshot::CreateSnapshot();
        }
    }
    void Write(float value) const override {
        std::optional<float>& height = Scene::Settings.CustomWaterHeight;
        // Keeps the style in charge until the number really differs. With a default of 2 and
        // nothing stored, writing 2 does nothing and writing 3 stores 3; after that, writing 2 is
        // stored too, because an override exists.
        if (SceneDefaults().HasWater && (height || value != SceneDefaults().WaterHeight)) {
            height = value;
            X_Assets::StyleAsset->RefreshWater();
        }
    }
    std::optional<float>& Stored() const override { return Scene::Settings.CustomWaterHeight; }

    float savedSliderValue = 0;
};

/// A switch for one flag of the scene's settings.
class SceneSwitchStatsItem : public StatsItem {
public:
    void SetStat() override { Write(IsSwitchOn()); }

protected:
    explicit SceneSwitchStatsItem(const char* descriptionKey) : descriptionKey(descriptionKey) {}

    virtual void Write(bool on) const = 0;

private:
    void RegisterUndoCommand(float previous) override {
        const auto undo = [item = Ref(this), previous] {
            // The previous state arrives as a float, where 1 stands for on and other values for
            // off.
            item->Write(previous == 1);
            item->Refresh();
        };
        RecordUndo(undo, descriptionKey);
    }

    const char* descriptionKey;
};

class TerrainToggleStatsItem : public SceneSwitchStatsItem {
public:
    TerrainToggleStatsItem() : SceneSwitchStatsItem(UndoDescriptionConstants::Terrain) {}

    // The setting says abyss and the switch says terrain, so the flag is turned round here and
    // again in Write. A change to one needs the same change in the other.
    void Setup() override { SetupToggleSwitch(!Scene::Settings.IsAbyss()); }

private:
    void Write(bool on) const override { Scene::SetAbyss(!on); }
};

class EnableFriendlyFireStatsItem : public SceneSwitchStatsItem {
public:
    EnableFriendlyFireStatsItem() : SceneSwitchStatsItem("Enable Team Damage") {}

    void Setup() override { SetupToggleSwitch(Scene::Settings.FriendlyFireEnabled); }

private:
    void Write(bool on) const override { Scene::Settings.FriendlyFireEnabled = on; }
};

/// A rule of the game that is saved, but has no undo step.
class GameRuleStatsItem : public StatsItem {
private:
    // The previous value is dropped, and the finished edit starts a save in place of an undo step.
    void RegisterUndoCommand(float) override { SaveGameController::StartSaveRoutine(); }
};

class EnableSavegameStatsItem : public GameRuleStatsItem {
public:
    void Setup() override {
        SetupToggleSwitch(Scene::Settings.PlaySavegameEnabled);
        // Premium content locks the switch, but it still shows the stored flag.
        toggleSwitch->GetToggle().SetInteractable(!Menu_SaveGameMode::HasPremiumContent());
    }
    void SetStat() override { Scene::Settings.PlaySavegameEnabled = IsSwitchOn(); }
};

class TeamDeathMatchEliminationCountStatsItem : public GameRuleStatsItem {
public:
    // Also the floor that EnableTeamDeathmatchStatsItem applies to the count when the mode is
    // switched.
    static constexpr float tdmSliderMin = 1;
    static constexpr float tdmSliderMax = 100;

    void Setup() override {
        const auto count = static_cast<float>(Scene::Settings.TeamDeathMatchEliminationCount);
        // The range is set before the value, so the count is placed within the right limits.
        SetMinMaxValues(tdmSliderMin, tdmSliderMax);
        // The count serves as both base and value, as there is no separate default to show.
        SetupSlider(count, count);
    }
    void SetStat() override {
        Scene::Settings.TeamDeathMatchEliminationCount = static_cast<int>(SliderValue());
        // Follows the new count, so that the game mode is set up with it.
        GameManager::SetupGameMode();
    }
};

class EnableTeamDeathmatchStatsItem : public GameRuleStatsItem {
public:
    static constexpr const char* locaKey = "settings_general_required_kill_amount_description";

    static void Describe(Fields<EnableTeamDeathmatchStatsItem>& fields) {
        using Self = EnableTeamDeathmatchStatsItem;
        fields.Base<StatsItem>();
        // These three must be assigned in the template, since OnWake, UpdateUI and ShowGoal use
        // them without testing for null.
        fields.Required("descriptionText", &Self::descriptionText);
        fields.Required("teamDeathMatchCountSliderGroup", &Self::teamDeathMatchCountSliderGroup);
        fields.Required("teamDeathMatchCountSlider", &Self::teamDeathMatchCountSlider);
    }

    void Setup() override {
        SetupToggleSwitch(IsDeathmatch());
        UpdateUI();
    }
    void SetStat() override {
        Scene::Settings.GameMode = IsSwitchOn() ? GameModes::TeamDeathmatch : GameModes::Default;
        int& goal = Scene::Settings.TeamDeathMatchEliminationCount;
        // Raises a count below 1 and keeps larger ones: 0 becomes 1, 25 stays 25. This happens on
        // switching off as well.
        goal = std::max(goal, static_cast<int>(TeamDeathMatchEliminationCountStatsItem::tdmSliderMin));
        // Comes after the mode and the count are both settled.
        GameManager::SetupGameMode();
        UpdateUI();
        // Announces the mode when it is switched on, not when it is switched off, and does so once
        // settings and widgets already match.
        if (IsDeathmatch()) {
            MessageBroker::Instance().Publish(EnableTeamDeathMatchModeEvent{});
        }
    }

private:
    static bool IsDeathmatch() { return Scene::Settings.GameMode == GameModes::TeamDeathmatch; }

    void OnWake() override {
        StatsItem::OnWake();
        // Lets the text follow the slider directly as it moves, with the number passed along by
        // the slider rather than read from the settings.
        teamDeathMatchCountSlider->onValueChanged.Add(this, &EnableTeamDeathmatchStatsItem::ShowGoal);
    }
    void UpdateUI() {
        teamDeathMatchCountSliderGroup->SetActive(IsDeathmatch());
        // The text is renewed even while the group is hidden, and it takes in a count that SetStat
        // has just raised.
        ShowGoal(static_cast<float>(Scene::Settings.TeamDeathMatchEliminationCount));
    }
    void ShowGoal(float count) { descriptionText->SetText(Localize(locaKey, {{"count", ToText(count)}})); }

    Ref<TextLabel> descriptionText;
    Ref<SceneObject> teamDeathMatchCountSliderGroup;
    Ref<Slider> teamDeathMatchCountSlider;
};

}  // namespace

// The three shared bases above are left out; they exist to be derived from.
TAVRIK_REGISTER(FogStatsItem);
TAVRIK_REGISTER(GravityStatsItem);
TAVRIK_REGISTER(LightIntensityStatsItem);
TAVRIK_REGISTER(WaterHeightStatsItem);
TAVRIK_REGISTER(TerrainToggleStatsItem);
TAVRIK_REGISTER(EnableFriendlyFireStatsItem);
TAVRIK_REGISTER(EnableSavegameStatsItem);
TAVRIK_REGISTER(TeamDeathMatchEliminationCountStatsItem);
TAVRIK_REGISTER(EnableTeamDeathmatchStatsItem);

}  // namespace tavrik
