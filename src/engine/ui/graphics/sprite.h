#pragma once

#include <memory>
#include <string>

#include "engine/ui/layout/insets.h"

namespace tavrik {

class Texture;

/// What an image shows: a texture, a symbol of the icon font, or nothing. A template writes a picture's file name
/// ("ui/logo.png") or an icon's name ("play_arrow").
struct Sprite {
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}
    static Sprite Icon(std::string name);

    explicit operator bool() const { return texture || !icon.empty(); }
    bool operator==(const Sprite&) const = default;

    std::shared_ptr<Texture> texture;
    std::string icon;
};

template <>
struct FieldCodec<Sprite> {
    static void Read(Sprite& value, const FieldReader& reader);
    static std::string ToText(const Sprite& value);
};

}  // namespace tavrik
