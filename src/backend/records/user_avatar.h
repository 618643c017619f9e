#pragma once

#include <memory>
#include <vector>

#include "engine/io/record.h"
#include "engine/math/color.h"

namespace tavrik {

class Texture;
template <class T>
class Fields;

/// What is worn or held in one slot of a character.
struct CustomItemInfo {
    std::string Name;
    std::vector<std::string> CurrentItemSlugs;

    TAVRIK_RECORD(Name, CurrentItemSlugs)
    /// In content files, as `<Item Name="Head" CurrentItemSlugs="x_tt_crown1"/>`.
    static void Describe(Fields<CustomItemInfo>& fields);

    // An asset's item holder makes one with `X_CustomItemHolder::GetCustomItemInfo`.

    std::string ToText() const;
    bool operator==(const CustomItemInfo&) const = default;
};

/// A whole outfit.
struct CustomInfos {
    std::vector<CustomItemInfo> Infos;

    TAVRIK_RECORD(Infos)
    static void Describe(Fields<CustomInfos>& fields);

    std::string ToText() const;
    bool operator==(const CustomInfos&) const = default;
};

struct UserAvatar {
    UserAvatar() = default;
    /// In that character's default outfit.
    explicit UserAvatar(std::string assetSlug);

    std::string id;
    std::string name = "Player";
    std::string asset;  ///< The slug of the base character.
    Color profileBackgroundColor = Color::White;
    float profileBackgroundColorIndex = 0;  ///< The colour's place in the palette.
    int level = 1;
    CustomInfos customInfos;
    std::shared_ptr<Texture> AvatarSprite;
    std::shared_ptr<Texture> ProfilePictureTexture;

    TAVRIK_RECORD(id, name, asset, profileBackgroundColor, profileBackgroundColorIndex, level, customInfos)

    /// Replaces the outfit.
    void GetCustomInfo(const std::string& skin, const std::string& head, const std::string& mask,
                       const std::string& top, const std::string& armor, const std::string& legs,
                       const std::string& feet, const std::vector<std::string>& weapons);
    /// Without the pictures.
    UserAvatar Clone() const;
    std::string ToText() const;
};

}  // namespace tavrik
