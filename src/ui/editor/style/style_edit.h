#pragma once

#include <functional>

#include "engine/object/event.h"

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

/// Counts the edit, and adds a step whose undo calls `restore`.
void Record(StylesType property, std::function<void()> restore);

/// Calls a setter of the scene with the value, and with the previous one when that is undone.
template <class Setter, class Value>
void Change(StylesType property, Setter set, const Value& previous, const Value& value) {
    set(value);
    Record(property, [set, previous] { set(previous); });
}

}  // namespace StyleEdit
}  // namespace tavrik
