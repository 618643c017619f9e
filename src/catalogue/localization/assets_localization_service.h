#pragma once

#include "catalogue/localization/abstract_localization_service.h"

namespace tavrik {

/// What assets are called, and what is said of them. A key that no table has gives the key itself.
class AssetsLocalizationService : public AbstractLocalizationService {
public:
    static AssetsLocalizationService& Instance();

    explicit AssetsLocalizationService(ResourceSet& resources);

    std::string GetName(std::string_view key, const TextParameters& parameters = {}) const;
    std::string GetDescription(std::string_view key, const TextParameters& parameters = {}) const;

private:
    std::string Get(std::string_view key, std::string LocalizationItem::* member,
                    const TextParameters& parameters) const;
};

}  // namespace tavrik
