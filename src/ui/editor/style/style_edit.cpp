#include "ui/editor/style/style_edit.h"

#include "savegames/save_game_controller.h"
#include "ui/editor/properties/property_undo.h"

namespace tavrik {
namespace {

void CountStyleEdit(StylesType property) {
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
    return "";
}

void StyleEdit::Record(StylesType property, std::function<void()> restore) {
    CountStyleEdit(property);
    RecordChange(StylesLocalizationKeyLookup::LocaLookUp(property), [property, restore = std::move(restore)] {
        restore();
        CountStyleEdit(property);
        Undone();
    });
}

}  // namespace tavrik
