/*
 * Provides the undo behind the style choices and the names of its steps. StyleEdit::Change takes a
 * Look before it calls a setter, then passes that Look's Restore to Record. A Look holds the
 * creator's stored choices, which may be unset, while StylingOfScene holds the values that the
 * scene ends up showing; Restore needs both. Undoing a step raises Undone, which tells the menus
 * to read the scene again.
 */
#include "ui/editor/style/style_edit.h"

#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/properties/property_undo.h"

namespace tavrik {
namespace {

void CountStyleEdit(StylesType property) {
    // These two properties still get an undo step from Record, but are not counted as an edit
    // here, neither when made nor when undone.
    if (property != StylesType::Weather && property != StylesType::IsAbyss) {
        SaveGameController::RegisterEdit();
    }
}

}  // namespace

const char* StylesLocalizationKeyLookup::LocaLookUp(StylesType property) {
    using enum StylesType;
    switch (property) {
        case Fog:
            return "Fog";
        case Gravity:
            return "Gravity";
        case LightIntensity:
            return "Light Intensity";
        case AmbientColor:
            return "Ambient Color";
        case BgSound:
            return "Background Sound";
        case IsAbyss:
            return "Terrain";
        case Skybox:
            return "Sky";
        case Styling:
            return "Styling";
        case Texture:
            return "Textures";
        case Water:
            return "Water";
        case Weather:
            return "Weather";
        case WaterHeight:
            return "Water Height";
        case LightColor:
            return "Light Color";
    }
    // Every enumerator returns above, so only a value outside them gets here. A new enumerator
    // needs its own case, or its undo step has an empty label.
    return "";
}

Styling StyleEdit::StylingOfScene() {
    const SceneSettings& scene = Scene::Settings;
    Styling look;
    // The order matters: Restore reads index 0 as the top texture and index 1 as the side texture.
    look.GroundTextures = {scene.TopTexture(), scene.SideTexture()};
    look.LightColor = scene.LightColor();
    look.LightIntensity = scene.LightIntensity();
    look.Ambient = scene.Ambient();
    look.Skybox = scene.Skybox();
    look.WeatherEffect = scene.WeatherEffect();
    look.Water = scene.Water();
    look.BackgroundSound = scene.BackgroundSound();
    look.IsAbyss = scene.IsAbyss();
    look.Gravity = scene.Gravity();
    return look;
}

StyleEdit::Look StyleEdit::Look::OfScene() {
    const SceneSettings& scene = Scene::Settings;
    return {.gravity = scene.CustomGravity,
            .lightIntensity = scene.CustomLightIntensity,
            .lightColor = scene.CustomLightColor,
            .ambient = scene.CustomAmbient,
            .isAbyss = scene.CustomIsAbyss,
            .topTexture = scene.CustomTopTexture,
            .sideTexture = scene.CustomSideTexture,
            .skybox = scene.CustomSkybox,
            .weather = scene.CustomWeatherEffect,
            .water = scene.CustomWater,
            .backgroundSound = scene.CustomBackgroundSound,
            .preset = Scene::CurrentStyling};
}

void StyleEdit::Look::Restore() const {
    const auto store = [this] {
        SceneSettings& scene = Scene::Settings;
        scene.CustomGravity = gravity;
        scene.CustomLightIntensity = lightIntensity;
        scene.CustomLightColor = lightColor;
        scene.CustomAmbient = ambient;
        scene.CustomIsAbyss = isAbyss;
        scene.CustomTopTexture = topTexture;
        scene.CustomSideTexture = sideTexture;
        scene.CustomSkybox = skybox;
        scene.CustomWeatherEffect = weather;
        scene.CustomWater = water;
        scene.CustomBackgroundSound = backgroundSound;
    };
    // The first store lets the getters work out the old look. Say gravity was unset: this clears
    // it, StylingOfScene reads the gravity that then applies, SetStyling makes that the creator's
    // own, and the second store clears it again.
    store();
    // The setters that show a look also make it the creator's own, so the stored choices go back once it shows.
    const Styling shown = StylingOfScene();
    Scene::SetStyling(shown);
    // A styling without ground leaves the textures alone, so both are set separately to bring them
    // back in that case too.
    Scene::SetGroundTexture(shown.GroundTextures[0], true);
    Scene::SetGroundTexture(shown.GroundTextures[1], false);
    store();
    // Assigned after the setters, so that the remembered preset is the final value whatever
    // SetStyling left there.
    Scene::CurrentStyling = preset;
}

void StyleEdit::Record(StylesType property, std::function<void()> restore) {
    CountStyleEdit(property);
    RecordChange(StylesLocalizationKeyLookup::LocaLookUp(property), [property, restore = std::move(restore)] {
        // Undone comes last, because its listeners read the scene and must find the old look
        // already in place.
        restore();
        CountStyleEdit(property);
        Undone();
    });
}

}  // namespace tavrik
