/*
 * Gathers compile-time names and ids, grouped by the area they belong to. Being inline constexpr,
 * they can be included anywhere without a second definition. Category ids come in pairs for
 * production and staging, and a caller must take the one that fits its environment; for the
 * characters category, GetCharactersCategoryId makes that choice.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/input/key_code.h"

// Names that code, content and the backend must agree on.
namespace tavrik {

/// The version of the asset bundles that this build uses. Bundles and icons cached under another are fetched again.
inline constexpr int BuildAssetBundleVersion = 671;

namespace DirectoryConstants {
inline constexpr const char* XAssetsLibraryFolder = "__X_Assets_Library";
// Ends in a slash, so a file name can be appended as it is.
inline constexpr const char* XAssetsIconFolderPath = "X-Assets/__X_Assets_Icons/All_Icons/";
}  // namespace DirectoryConstants

namespace TavrikWeaponConstants {
inline constexpr const char* Weapons = "Weapons";
// The slug is in lower case and the asset name below is capitalised; the two are not
// interchangeable where case counts.
inline constexpr const char* FistSlug = "x_fist";
inline constexpr const char* FistAssetName = "X_Fist";
// The suffixes keep the same difference in case: added to x_fist this gives x_fist_pickup, while
// the next one turns X_Fist into X_Fist_Pickup.
inline constexpr const char* PickupSlugSuffix = "_pickup";
inline constexpr const char* PickupassetNameSuffix = "_Pickup";
}  // namespace TavrikWeaponConstants

namespace XAssetConstants {
inline constexpr const char* OriginalTemplate = "originalTemplate";
inline constexpr const char* ModelHolder = "ModelHolder";
inline constexpr const char* BluePrintSlug = "x_blueprint";
// The slash belongs to the prefix, so a slug brick would become textures/brick.
inline constexpr const char* TextureAssetBundleSlugPrefix = "textures/";
inline constexpr const char* TeenClothingAssetBundleSuffix = "x_tt";
}  // namespace XAssetConstants

namespace FileExtensionConstants {
// The extensions carry their dot: append them to a bare name, and compare them only with an
// extension that has its dot too.
inline constexpr const char* JSON = ".json";
inline constexpr const char* JPG = ".jpg";
inline constexpr const char* PNG = ".png";
inline constexpr const char* TXT = ".txt";
inline constexpr const char* ObjectTemplate = ".xml";
}  // namespace FileExtensionConstants

namespace AudioMixerGroupConstants {
inline constexpr const char* MasterGroupName = "Master";
inline constexpr const char* SFXGroupName = "SFX";
inline constexpr const char* AudioBubbleGroupName = "AudioBubble";
inline constexpr const char* AmbienceGroupName = "Ambience";
// Each volume parameter is its group's name followed by Volume, as SFX and SFXVolume. Rename a
// group and its parameter together to keep this pattern.
inline constexpr const char* MasterVolumeParameterName = "MasterVolume";
inline constexpr const char* SFXVolumeParameterName = "SFXVolume";
inline constexpr const char* AudioBubbleVolumeParameterName = "AudioBubbleVolume";
inline constexpr const char* AmbienceVolumeParameterName = "AmbienceVolume";
}  // namespace AudioMixerGroupConstants

namespace EditorConstants {
inline constexpr KeyCode DebugCombinationKey = KeyCode::D;
}  // namespace EditorConstants

namespace AssetLibraryCategoriesConstants {
inline constexpr const char* VictoryElementsCategoryProd = "971e179c-b14a-411a-a888-986c8f22b349";
inline constexpr const char* VictoryElementsCategoryStag = "a3d29da3-d6ab-44f1-8233-b31602309598";
inline constexpr const char* WeaponElementsCategoryProd = "dab1fb33-4c69-4d61-bfa1-75d95ac5d562";
inline constexpr const char* WeaponElementsCategoryStag = "b471fd72-1128-423a-9552-fced4d0ff425";
inline constexpr const char* PickupElementsCategoryProd = "d6d68aa8-48f8-4cba-8f8a-55ac52f4ce4e";
inline constexpr const char* PickupElementsCategoryStag = "0cbfea2a-683d-495b-b7c1-2323f67442e0";
// The size is written out and must follow the list. With too small a number the code does not
// compile; with too large a one the array ends in empty entries, which a search would treat as
// slugs.
inline constexpr std::array<std::string_view, 14> VictoryElementsNonPickupSlugs{
    "x_capture_the_flag", "x_soccer_goal", "x_parkour_finish", "x_bannerevil", "x_nexusevil",
    "x_pylonend",         "x_startsign",   "x_goalplatform",   "x_banner",     "x_nexusgood",
    "x_archway",          "x_radiotower",  "x_rocket",         "x_soccer_ball"};
}  // namespace AssetLibraryCategoriesConstants

namespace TutorialCategoriesConstants {
inline constexpr const char* CharactersProductionCategoryId = "815a8c4a-ec7c-48cd-aa98-706ec5aeb299";
inline constexpr const char* CharactersStagingCategoryId = "fa87dcaa-4041-4ef4-abfc-a314d1818f77";
// Defined in the source file, so that this header does not have to include AppConfig.
const char* GetCharactersCategoryId();
}  // namespace TutorialCategoriesConstants

}  // namespace tavrik
