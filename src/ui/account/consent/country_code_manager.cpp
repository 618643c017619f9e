/*
 * Fills a drop-down with the countries of a JSON table and passes the selected one on. On waking,
 * the row that matches the device's language is preselected, and SetCountry runs for it just as
 * for a later choice. The country goes into a static slot of the resolver, and its age limit to
 * the age gate service. Resolve reads that slot when it is called, so it judges the country
 * selected last.
 */
#include "ui/account/consent/country_code_manager.h"

#include <algorithm>

#include "core/preferences/preference_utils.h"
#include "core/preferences/system_language_utils.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/text.h"
#include "engine/platform/device.h"
#include "engine/templates/fields.h"
#include "engine/templates/resources.h"
#include "engine/ui/controls/dropdown.h"
#include "ui/account/consent/age_gate_service.h"

namespace tavrik {

TAVRIK_REGISTER(CountryCodeManager);

const std::vector<std::string>& ShareWithThirdPartiesCheckResolver::OptOutCountries() {
    static const std::vector<std::string> names = Split(
        "Argentina, Austria, Australia, Barbados, Belgium, Bulgaria, Canada (Quebec), China, Colombia, Croatia, "
        "Republic of Cyprus, Czech Republic, Denmark, Estonia, Finland, France, Germany, Greece, Hong Kong, Hungary, "
        "Iceland, Ireland, Italy, Mauritius, Morocco, Latvia, Liechtenstein, Lithuania, Luxembourg, Malta, "
        "Netherlands, Norway, Poland, Portugal, Romania, Saudi Arabia, Singapore, Slovakia, Slovenia, South Africa, "
        "South Korea, Spain, Sweden, Switzerland, United Arab Emirates, United Kingdom, USA (California), "
        "USA (Connecticut)",
        ", ");
    return names;
}

void ShareWithThirdPartiesCheckResolver::Resolve() {
    // The English names must match exactly: "Canada (Quebec)" is in the list and gives Limited,
    // while a row named "Canada" would give Allowed.
    const bool isLimited = !codeData || std::ranges::count(OptOutCountries(), codeData->country_en) > 0;
    TavrikPreferenceUtils::SetShareWithThirdPartiesLimitedLocationStatus(isLimited ? Limited : Allowed);
    // A limited country only has its status stored, and the sharing switch stays as it was.
    if (!isLimited) {
        ThirdPartyServicesManager::Instance().ToggleShareDataWithThirdParties(true);
    }
}

void CountryCodeManager::Describe(Fields<CountryCodeManager>& fields) {
    fields.Required("countryDropDownlist", &CountryCodeManager::countryDropDownlist);
}

CountryCodeData CountryCodeManager::LoadCountries(const std::string& file) {
    ResourceSet& resources = ResourceSet::App();
    return resources.Has(file) ? FromJsonText<CountryCodeData>(resources.Read(file), JsonMode::Standard, file)
                               : CountryCodeData();
}

void CountryCodeManager::OnWake() {
    countryCodeData = LoadCountries();
    std::vector<DropdownOption> options;
    for (const CodeData& country : countryCodeData.data) {
        options.push_back({.text = country.country_en});
    }
    countryDropDownlist->SetOptions(std::move(options));
    countryDropDownlist->onValueChanged.Add(this, &CountryCodeManager::SetCountry);
    // SetDefaultRegion falls back on row 0, which an empty table lacks, so that at() in SetCountry
    // would throw.
    if (!countryCodeData.data.empty()) {
        SetDefaultRegion(SystemLanguageUtils::ToCountryCode(Device::LanguageName()));
    }
}

void CountryCodeManager::SetDefaultRegion(std::string_view code) {
    const auto& countries = countryCodeData.data;
    const auto found = std::ranges::find_if(
        countries, [code](const CodeData& country) { return EqualsIgnoringCase(country.country_code, code); });
    // Options were added in table order, so a match in the third row gives 2 for both the table
    // and the drop-down.
    const int index = found == countries.end() ? 0 : static_cast<int>(found - countries.begin());
    // The silent change is followed by a direct call, so the default is applied once, even if the
    // drop-down already stood at that index.
    countryDropDownlist->SetValueSilently(index);
    SetCountry(index);
}

void CountryCodeManager::SetCountry(int index) {
    const CodeData& country = countryCodeData.data.at(index);
    ShareWithThirdPartiesCheckResolver::SelectCountry(country);
    // While no service exists the age limit is dropped, but the resolver already has the country.
    if (const auto ageGate = AgeGateService::Instance()) {
        ageGate->MinimumAge = country.age_limit;
    }
}

}  // namespace tavrik
