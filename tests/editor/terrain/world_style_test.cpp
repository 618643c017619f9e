/*
 * Picks presets, light, sky, water and ground styles by tapping the style page, and checks them
 * against the scene's settings and the live environment. WorldStyle finds parts of the page by
 * name, opens their tab, picks a button by its place in the row and reads which one is marked. The
 * tests then follow the choices through undo, reopening, a change of preset and a test play.
 */
#include "assets/gameplay/props/x_water.h"
#include "assets/model/x_assets.h"
#include "engine/render/environment.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/editor/style/style_buttons.h"
#include "ui/game/gui.h"
#include "world/style/x_style.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {
namespace {

// The index counts the row's children from 0. isInForce has to be false before the pick, since the
// test expects it to be false again after an undo.
struct StyleChoice {
    const char* tab;
    const char* row;
    int index;
    std::function<bool()> isInForce;
};

// After reopening, all of these are checked together, so no entry may cancel an earlier one. The
// preset comes first because it sets several values at once and could override picks made before
// it.
const std::vector<StyleChoice> StyleChoices{
    {"PresetsTab", "PresetTiles", 6, [] { return X_Assets::StyleAsset->weatherEffect.IsAlive(); }},
    {"LightTab", "LightColors", 0, [] { return Scene::Settings.LightColor() == Color::White; }},
    {"LightTab", "Ambients", 4, [] { return Environment::Current().ambientSky.r < 0.4f; }},
    {"SkyTab", "SkyTiles", 4, [] { return Environment::Current().fogColor.g < 0.4f; }},
    {"SkyTab", "Weathers", 5, [] { return Scene::Settings.WeatherEffect() == "x_weather_sandstorm"; }},
    {"SkyTab", "Sounds", 6, [] { return Scene::Settings.BackgroundSound() == "Cave"; }},
    {"WaterTab", "WaterTiles", 4, [] { return Scene::Settings.Water() == "x_lava"; }},
    {"GroundTab", "TopTextures", 4, [] { return Scene::Settings.TopTexture() == "sand"; }},
    {"GroundTab", "SideTextures", 0, [] { return Scene::Settings.SideTexture() == "metal"; }},
    {"GroundTab", "ShowsGround", 1, [] { return Scene::Settings.IsAbyss(); }},
};

class WorldStyle : public EditorJourney {
protected:
    void OpenStyles() {
        app.Tap("OpenGameMenu");
        app.Tap("OpenStyles");
    }
    void OpenTab(const std::string& tab) {
        // Tapping the tab that is already open would close it. The wait gives a newly opened tab
        // time to fill with buttons.
        if (!Part(tab).GetComponent<SelectableButton>()->IsSelected) {
            app.Tap(tab);
            app.Wait(0.3);
        }
    }
    void Pick(const std::string& row, int index) {
        const Ref<UiRect> button = Part(row).Children().at(index)->GetComponent<UiRect>();
        button->GetComponentInParent<ScrollView>()->Reveal(*button);
        // The driver finds widgets by name, so the button borrows a distinct one for the tap and
        // gets its own back afterwards.
        const std::string name = std::exchange(button->sceneObject->name, "Picked");
        app.Tap("Picked");
        button->sceneObject->name = name;
    }

    static Transform& Part(const std::string& name) {
        // Inactive parts are included, so a row can be found while its tab is closed.
        for (UiRect* part : Gui::ContextMenuGame->Styles()->GetComponentsInChildren<UiRect>(Include::Inactive)) {
            if (part->sceneObject->name == name) {
                return *part->transform;
            }
        }
        throw std::invalid_argument(name);
    }
    /// -1 when none is.
    static int Marked(const std::string& row) {
        for (SelectableButton* button : Part(row).GetComponentsInChildren<SelectableButton>()) {
            if (button->IsSelected) {
                // Counts in the same way as Pick's index, so the two can be compared.
                return button->SiblingIndex();
            }
        }
        return -1;
    }
};

TEST_F(WorldStyle, EachChoiceShowsAtOnceUndoesAndSurvivesReopening) {
    RunInChild([&] {
        Edit();
        OpenStyles();
        for (const StyleChoice& choice : StyleChoices) {
            SCOPED_TRACE(choice.row);
            OpenTab(choice.tab);
            const int steps = UndoSteps(), marked = Marked(choice.row);
            Pick(choice.row, choice.index);
            EXPECT_TRUE(choice.isInForce());
            Undo();
            EXPECT_FALSE(choice.isInForce());
            EXPECT_EQ(Marked(choice.row), marked);
            // Picks again after the undo, so that the choice is there to be found after reopening.
            // The count is then one above the start, not two.
            Pick(choice.row, choice.index);
            EXPECT_EQ(UndoSteps(), steps + 1);
        }
    });
    Reopen();
    for (const StyleChoice& choice : StyleChoices) {
        EXPECT_TRUE(choice.isInForce()) << choice.row;
    }
}

TEST_F(WorldStyle, PresetNeverOverwritesTheCreatorsOwnValuesForGood) {
    // No button offers this colour, so no light colour is marked while it is in force.
    const Color offPalette{0.1f, 0.2f, 0.3f};
    Edit();
    OpenStyles();
    Pick("PresetTiles", 1);
    Scene::SetLightColor(offPalette);
    Scene::SetGravity(2);
    OpenTab("LightTab");
    EXPECT_EQ(Marked("LightColors"), -1);
    Pick("LightColors", 0);
    Undo();
    OpenTab("PresetsTab");
    EXPECT_EQ(Marked("PresetTiles"), 1);
    // Only the first preset is left as a step: the two direct setters add none, and the light
    // colour was undone.
    EXPECT_EQ(UndoSteps(), 1);

    Pick("PresetTiles", 9);
    // The new preset replaces the creator's gravity of 2 for now. The undo brings back that 2 and
    // the creator's own colour, not the values of preset 1.
    EXPECT_EQ(Scene::Settings.Gravity(), 0.5f);
    Undo();
    EXPECT_EQ(Scene::Settings.LightColor(), offPalette);
    EXPECT_EQ(Scene::Settings.Gravity(), 2);
    EXPECT_EQ(Marked("PresetTiles"), 1);
}

TEST_F(WorldStyle, WeatherAndSoundCanBeSwitchedOff) {
    Edit();
    OpenStyles();
    Pick("PresetTiles", 6);
    OpenTab("SkyTab");
    // The second pick of silence changes nothing and adds no step: preset, weather and sound make
    // three.
    for (const char* row : {"Weathers", "Sounds", "Sounds"}) {
        Pick(row, 0);
    }
    EXPECT_FALSE(X_Assets::StyleAsset->weatherEffect);
    EXPECT_EQ(Scene::Settings.BackgroundSound(), "");
    EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(WorldStyle, WaterRisesWithItsSliderAndWeatherFollowsThePlayer) {
    Edit();
    OpenStyles();
    Pick("PresetTiles", 6);
    OpenTab("WaterTab");
    const Vector2 slider = app.PointOn("Waters/WaterHeight/Track/Slider");
    // A tap on the slider's middle sets the water to about 6.
    app.TapAt(slider);
    ASSERT_TRUE(X_Assets::StyleAsset->CurrentWater);
    EXPECT_NEAR(X_Assets::StyleAsset->CurrentWater->transform->Position().y, 6, 0.5f);
    // Dragging to the screen's left edge takes the slider to its lowest value, where the water is
    // removed altogether.
    app.Drag(slider, {0, slider.y});
    EXPECT_FALSE(X_Assets::StyleAsset->CurrentWater);

    StartTestPlay();
    MovePlayerTo({60, 0, 40});
    app.Wait(1);
    EXPECT_LT(Distance(X_Assets::StyleAsset->weatherEffect->transform->Position(), {60, 0, 40}), 3);
}

TEST_F(WorldStyle, TabThatClosesWhileFillingEndsWithOneSetOfButtons) {
    Edit();
    OpenStyles();
    app.Tap("GroundTab");
    Gui::ContextMenuGame->ResetMenu();
    // Proves that the menu really was reset before the row had all 16 buttons. Otherwise the rest
    // would test nothing.
    ASSERT_LT(Part("SideTextures").Children().size(), 16);
    app.Tap("OpenStyles");
    EXPECT_TRUE(app.IsVisible("PresetTiles"));
    OpenTab("GroundTab");
    // Buttons left over from the interrupted filling would push the count above 16.
    EXPECT_EQ(Part("TopTextures").Children().size(), 16);
    EXPECT_EQ(Marked("TopTextures"), 0);
    app.Tap("GroundTab");
    EXPECT_FALSE(app.IsVisible("TopTextures"));
}

}  // namespace
}  // namespace tavrik
