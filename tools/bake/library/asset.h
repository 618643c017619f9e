#pragma once

#include "tools/bake/model/portrait.h"
#include "tools/bake/recipe/statement.h"
#include "tools/bake/sources.h"

namespace tavrik::bake {

/// What the shop and the avatar creator list of an asset.
struct GameItem {
    std::string categoryPrimary;
    std::string categorySecondary;
    std::string rarity;
    int price = 0;
    bool isLocked = false;  ///< Until a user buys or earns it.
    std::map<std::string, int> stats;
};

/// What becomes one bundle: an .asset file with its companions, or a ground texture.
struct Asset {
    std::string slug;
    std::string path;                     ///< Of its own file, below the content folder.
    std::string place;                    ///< For messages.
    std::vector<std::string> companions;  ///< The files beside it whose names begin with its slug and a dot.

    std::string title;
    std::string description;
    std::vector<std::string> tags;
    std::vector<std::string> categories;  ///< Without one, creators cannot place it.
    std::string pack;
    std::optional<GameItem> item;
    bool isShipped = false;            ///< The app carries a copy.
    bool isAdLocked = false;           ///< Locked in the library until its user has watched an ad for it.
    bool isPremium = false;            ///< A pickup that players buy for coins, which its creator earns.
    std::string tutorial = "Default";  ///< The video lesson that explains it, by the lesson's name.

    std::string base;
    std::vector<Statement::Option> baseAttributes;
    Viewpoint viewpoint;
    std::string iconClip;  ///< The icon shows the start of this clip.
    bool isModelOnlyAnIcon = false;
    std::vector<std::string> iconWearing;  ///< Assets whose models the icon shows on this one, posed alike.

    std::vector<std::string> dependencies;  ///< Bundles that are loaded before this one.
    std::vector<std::string> playNeeds, editorNeeds, avatarNeeds;

    bool IsTexture() const { return slug.starts_with("textures/"); }
    /// The slug with a capital at its start and after each underscore.
    std::string ObjectName() const;
};

/// In the order of their paths.
std::vector<Asset> FindAssets(const Sources& sources);

}  // namespace tavrik::bake
