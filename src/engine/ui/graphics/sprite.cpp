/*
 * Converts between a template's text and a sprite. An empty name clears the sprite, one with a dot
 * is loaded as a texture, and the rest must be names that the icon font has.
 */
#include "engine/ui/graphics/sprite.h"

#include "engine/render/texture.h"
#include "engine/templates/resources.h"
#include "engine/ui/text/font.h"

namespace tavrik {

Sprite Sprite::Icon(std::string name) {
    Sprite sprite;
    sprite.icon = std::move(name);
    return sprite;
}

void FieldCodec<Sprite>::Read(Sprite& value, const FieldReader& reader) {
    const std::string& name = reader.Text();
    if (name.empty()) {
        value = {};
    } else if (name.find('.') != name.npos) {
        // The dot alone decides, so "ui/logo.png" is loaded while "play_arrow" goes on to the
        // font.
        value = reader.Resources().Load<Texture>(name);
    } else if (Font::IconGlyph(name)) {
        value = Sprite::Icon(name);
    } else {
        reader.Fail("the icon font has no \"" + name + '"');
    }
}

std::string FieldCodec<Sprite>::ToText(const Sprite& value) {
    if (value.texture) {
        return value.texture->name.empty() ? "Texture" : value.texture->name;
    }
    return value.icon;
}

}  // namespace tavrik
