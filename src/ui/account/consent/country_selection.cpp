/*
 * Offers the countries of a JSON table with their flags and announces the minimum age of the
 * selected one. OnWake only hooks up the drop-down; the table, the options and the default follow
 * on the first frame. A later choice arrives through OnCountryChanged, and SetCountry then reads
 * the index back from the drop-down.
 */
#include "ui/account/consent/country_selection.h"

#include <algorithm>

#include "core/preferences/system_language_utils.h"
#include "engine/io/text.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/dropdown.h"

namespace tavrik {

TAVRIK_REGISTER(CountrySelection);

void CountrySelection::Describe(Fields<CountrySelection>& fields) {
    fields.Required("countrySelectionDropdown", &CountrySelection::countrySelectionDropdown);
    fields.Add("jsonFile", &CountrySelection::jsonFile);
    fields.Method("OnCountryChanged", &CountrySelection::OnCountryChanged);
}

void CountrySelection::OnWake() {
    countrySelectionDropdown->onValueChanged.Add(this, &CountrySelection::OnCountryChanged);
}

void CountrySelection::OnDestroy() {
    // Pairs with the subscription made in OnWake.
    countrySelectionDropdown->onValueChanged.RemoveAll(this);
}

void CountrySelection::OnFirstFrame() {
    countryCodeData = CountryCodeManager::LoadCountries(jsonFile);
    if (countryCodeData.data.empty()) {
        return;
    }
    ResourceSet& resources = ResourceSet::App();
    // Sized up front so that a country without a flag file keeps an empty sprite and the indexes
    // still match the table.
    flags.assign(countryCodeData.data.size(), Sprite());
    std::vector<DropdownOption> options;
    for (size_t i = 0; i < countryCodeData.data.size(); ++i) {
        const CodeData& country = countryCodeData.data[i];
        // The code "DE" looks for "Flags/de.png".
        const std::string flag = "Flags/" + ToLower(country.country_code) + ".png";
        if (resources.Has(flag)) {
            flags[i] = resources.Load<Texture>(flag);
        }
        options.push_back({.text = country.country_en, .image = flags[i], .imageColor = Color::White});
    }
    countrySelectionDropdown->SetOptions(std::move(options));
    const std::string_view region = SystemLanguageUtils::ToCountryCode(Device::LanguageName());
    // Without a region code the first country is shown silently, which keeps OnCountryChanged out
    // of it, so its age has to be announced here.
    if (!region.empty()) {
        SetDefaultRegion(ToLower(region));
    } else {
        countrySelectionDropdown->SetValueSilently(0);
        MinimumAgeChanged(countryCodeData.data.front().age_limit);
    }
}

void CountrySelection::SetDefaultRegion(std::string_view regionCode) {
    const auto& countries = countryCodeData.data;
    // Only the table's side is lowered: "de" finds a row with "DE", but passing "DE" finds none
    // and ends at the first country.
    const auto found = std::ranges::find_if(
        countries, [regionCode](const CodeData& country) { return ToLower(country.country_code) == regionCode; });
    // The fallback needs a table that is loaded and not empty. Binding a reference to the row
    // itself, not to a copy, is what lets the index below come from the distance between
    // addresses.
    const CodeData& country = found == countries.end() ? countries.front() : *found;
    // A change of the value applies it too, so that listeners may hear the same age twice.
    countrySelectionDropdown->SetValue(static_cast<int>(&country - countries.data()));
    MinimumAgeChanged(country.age_limit);
    ShareWithThirdPartiesCheckResolver::SelectCountry(country);
}

void CountrySelection::OnCountryChanged(int) {
    SetCountry();
}

void CountrySelection::SetCountry() {
    const int index = countrySelectionDropdown->Value();
    // Until the table is loaded every index is out of range, and the country selected before stays
    // in force.
    if (index < 0 || index >= static_cast<int>(countryCodeData.data.size())) {
        return;
    }
    const CodeData& country = countryCodeData.data[index];
    MinimumAgeChanged(country.age_limit);
    ShareWithThirdPartiesCheckResolver::SelectCountry(country);
}

}  // namespace tavrik
