#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"
#include "ui/account/consent/country_code_manager.h"

namespace tavrik {

class Dropdown;

/// Studio's list of countries at the age gate, each with its flag, starting at the one of the device's language. The
/// chosen country gives the minimum age and the rules of sharing with partners.
class CountrySelection : public Component {
public:
    static void Describe(Fields<CountrySelection>& fields);

    Event<int> MinimumAgeChanged;

    /// The first country of that lower-case code, or the first of all.
    void SetDefaultRegion(std::string_view regionCode);
    /// Applies the drop-down's choice.
    void SetCountry();
    void OnCountryChanged(int selectionIndex);

    const CountryCodeData& Countries() const { return countryCodeData; }

private:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    Ref<Dropdown> countrySelectionDropdown;
    std::vector<Sprite> flags;
    std::string jsonFile = CountryCodeManager::CountriesFile;  ///< The one list that both editions read.
    CountryCodeData countryCodeData;
};

}  // namespace tavrik
