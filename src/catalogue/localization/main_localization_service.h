#pragma once

#include <memory>

#include "catalogue/localization/abstract_localization_service.h"
#include "engine/object/event.h"

namespace tavrik {

/// The texts of the user interface. In a text, "{$Privacy Policy}" becomes a link to that legal document.
class MainLocalizationService : public AbstractLocalizationService {
public:
    static MainLocalizationService& Instance();

    Event<> LanguageChanged;

    /// Selects the start language, and stores it as the user's choice.
    explicit MainLocalizationService(ResourceSet& resources);
    ~MainLocalizationService() override;

    void SetLanguage(TavrikLocale newLanguage, bool saveToPreferences) override;
    /// The key itself when no table has a text for it.
    std::string GetLocalizedValue(std::string_view key, const TextParameters& parameters = {}) const;

private:
    class TavrikStudioLocalizationService;

    std::unique_ptr<TavrikStudioLocalizationService> studio;  ///< Only in that edition, where its texts come first.
};

/// Short for the shared service's GetLocalizedValue.
std::string Localize(std::string_view key, const TextParameters& parameters = {});

}  // namespace tavrik
