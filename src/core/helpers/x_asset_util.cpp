/*
 * Tests slugs, converts them to and from asset and texture names, and replaces outdated names with
 * current ones. Everything works on the text alone: a prefix marks textures, a suffix marks
 * pickups, and three tables hold the renamings. No function looks up whether an asset exists.
 */
#include "core/helpers/x_asset_util.h"

#include <span>
#include <utility>

#include "core/config/constants.h"
#include "engine/io/text.h"

namespace tavrik::XAssetUtil {
namespace {

constexpr std::string_view TexturePrefix = XAssetConstants::TextureAssetBundleSlugPrefix;
constexpr std::string_view PickupSuffix = TavrikWeaponConstants::PickupSlugSuffix;

struct Renaming {
    std::string_view legacy;
    std::string_view current;
};

// The same renaming stands in lower case in RenamedSlugs, and SlugToTitleCase turns that current
// slug into this current name, so the two entries have to change together.
constexpr Renaming RenamedAssets[] = {{"X_Slingshoot", "X_Controls_Slingshoot"}};

constexpr Renaming RenamedSlugs[] = {
    {"x_rallycarpetite", "x_kartvehicle5"},    {"x_airballoon", "x_baloon"},
    {"x_moongatestart", "x_checkpoint"},       {"x_moongatefinish", "x_startsign"},
    {"x_slingshoot", "x_controls_slingshoot"}, {"x_platform_dark_blue", "x_platformdarkblue"},
    {"x_billboard", "x_largebillboard"},       {"x_alienstyle", "x_style_alien"},
    {"x_rallycareclipse", "x_rallycarspear"}};

constexpr Renaming RenamedTitles[] = {{"Rally Car Eclipse", "Rally Car Spear"}, {"Rally Car Petite", "Kart Vehicle 5"},
                                      {"Moon Gate Start", "Checkpoint"},        {"Moon Gate Finish", "Finish Sign"},
                                      {"Billboard", "Large Billboard"},         {"Air Balloon", "Baloon"}};

// Matches the whole name, case included, and passes through the table once. A result is not looked
// up again, so an entry must lead straight to the final name.
std::string CurrentName(std::span<const Renaming> renamings, std::string_view name) {
    for (const Renaming& renaming : renamings) {
        if (renaming.legacy == name) {
            return std::string(renaming.current);
        }
    }
    return std::string(name);
}

// Cuts by length without looking at what it cuts, so the condition has to ensure that the slug is
// at least as long as the suffix.
std::string WithoutSuffixIf(bool condition, std::string_view slug) {
    return std::string(slug.substr(0, slug.size() - (condition ? PickupSuffix.size() : 0)));
}

}  // namespace

// The bare prefix is what TextureNameToSlug gives for an empty name.
bool IsValidSlug(std::string_view slug) {
    return !slug.empty() && slug != TexturePrefix;
}

bool IsAvatarSlug(std::string_view slug) {
    return slug == "x_teen_boy" || slug == "x_teen_girl";
}

bool IsTemplateSlug(std::string_view slug) {
    return slug.starts_with("x_") && !Contains(slug, "/");
}

std::vector<std::string> RemoveInvalidSlugs(std::vector<std::string>& slugs) {
    std::vector<std::string> invalid;
    // The exchange empties the caller's list while the loop walks the old contents, so valid slugs
    // can be put back during the walk. Both lists keep the original order.
    for (std::string& slug : std::exchange(slugs, {})) {
        (IsValidSlug(slug) ? slugs : invalid).push_back(std::move(slug));
    }
    return invalid;
}

bool IsTextureSlug(std::string_view slug) {
    return slug.starts_with(TexturePrefix);
}

std::string GetTextureNameFromSlug(std::string_view slug) {
    return std::string(slug.substr(IsTextureSlug(slug) ? TexturePrefix.size() : 0));
}

std::string TextureNameToSlug(std::string_view textureName) {
    // Any prefix is taken off first, so a text that is already a texture slug does not get a
    // second one.
    return std::string(TexturePrefix) + GetTextureNameFromSlug(textureName);
}

std::string SlugToTitleCase(std::string_view slug) {
    std::vector<std::string> words = Split(slug, "_");
    for (std::string& word : words) {
        const std::string initial = FirstCharacters(word, 1);
        // The initial may take several bytes, so its own size says how much to replace.
        word.replace(0, initial.size(), ToUpper(initial));
    }
    return Join(words, "_");
}

std::string GetAssetNameFromSlug(std::string_view slug) {
    return IsTextureSlug(slug) ? GetTextureNameFromSlug(slug) : SlugToTitleCase(slug);
}

std::string ToPickupSlug(std::string_view slug) {
    return std::string(slug).append(PickupSuffix);
}

std::string ToNonPickupSlug(std::string_view slug) {
    return WithoutSuffixIf(slug.ends_with(PickupSuffix), slug);
}

std::string CleanSlug(std::string_view dirtySlug) {
    return WithoutSuffixIf(Contains(dirtySlug, PickupSuffix), dirtySlug);
}

std::string FilterAssetName(std::string_view assetName) {
    return CurrentName(RenamedAssets, assetName);
}

std::string FilterAssetBundleSlug(std::string_view bundleSlug) {
    return CurrentName(RenamedSlugs, bundleSlug);
}

std::string FilterAssetBundleTitle(std::string_view title) {
    return CurrentName(RenamedTitles, title);
}

}  // namespace tavrik::XAssetUtil
