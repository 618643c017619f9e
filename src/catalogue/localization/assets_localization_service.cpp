/*
 * Gives the names and descriptions of assets, both through Get, which is told by a member pointer
 * which field of the item to read.
 */
#include "catalogue/localization/assets_localization_service.h"

#include "engine/templates/resources.h"

namespace tavrik {

AssetsLocalizationService& AssetsLocalizationService::Instance() {
    static AssetsLocalizationService instance(ResourceSet::App());
    return instance;
}

AssetsLocalizationService::AssetsLocalizationService(ResourceSet& resources)
    : AbstractLocalizationService(resources, LocalizationConstants::AssetsLocalizationFilesPath, "_assets") {
    // False keeps a language that was merely taken from the device from being stored as the user's
    // choice.
    AbstractLocalizationService::SetLanguage(GetStartLanguage(), false);
}

std::string AssetsLocalizationService::GetName(std::string_view key, const TextParameters& parameters) const {
    return Get(key, &LocalizationItem::name, parameters);
}

std::string AssetsLocalizationService::GetDescription(std::string_view key, const TextParameters& parameters) const {
    return Get(key, &LocalizationItem::description, parameters);
}

std::string AssetsLocalizationService::Get(std::string_view key, std::string LocalizationItem::* member,
                                           const TextParameters& parameters) const {
    const std::string* text = FindText(key, member);
    return text ? FillParameters(*text, parameters) : StandInFor(key);
}

}  // namespace tavrik
