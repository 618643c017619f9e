#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/object/event.h"
#include "world/style/styling.h"

namespace tavrik {

enum class StylesType {
    Fog,
    Gravity,
    LightIntensity,
    AmbientColor,
    BgSound,
    IsAbyss,
    Skybox,
    Styling,
    Texture,
    Water,
    Weather,
    WaterHeight,
    LightColor,
};

namespace StylesLocalizationKeyLookup {
/// The text key of the property's name.
const char* LocaLookUp(StylesType property);
}  // namespace StylesLocalizationKeyLookup

/// What every choice of the world-style menu does besides changing the scene.
namespace StyleEdit {

inline Event<> Undone;

/// All that a preset replaces, as the scene shows it.
Styling StylingOfScene();

/// The creator's own choices of look, as a save stores them: one that is left to the style stays so after an undo.
struct Look {
    std::optional<float> gravity;
    std::optional<float> lightIntensity;
    std::optional<Color> lightColor;
    std::optional<TavrikAmbient> ambient;
    std::optional<bool> isAbyss;
    std::string topTexture;
    std::string sideTexture;
    std::string skybox;
    std::string weather;
    std::string water;
    std::string backgroundSound;
    std::shared_ptr<const Styling> preset;

    static Look OfScene();
    /// Makes them the scene's again, and shows what they come to.
    void Restore() const;
};

/// Counts the edit, and adds a step whose undo calls `restore`.
void Record(StylesType property, std::function<void()> restore);

/// Calls a setter of the scene with the value; the undo gives the scene back the look that it had.
template <class Setter, class Value>
void Change(StylesType property, Setter set, const Value& value) {
    const Look before = Look::OfScene();
    set(value);
    Record(property, [before] { before.Restore(); });
}

}  // namespace StyleEdit
}  // namespace tavrik
