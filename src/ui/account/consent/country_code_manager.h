#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/scene/component.h"

namespace tavrik {

class Dropdown;

struct CodeData {
    std::string country_code;
    std::string country_en;
    int age_limit = 0;

    TAVRIK_RECORD(country_code, country_en, age_limit)
};

struct CountryCodeData {
    std::vector<CodeData> data;

    TAVRIK_RECORD(data)
};

/// Turns the country chosen at the age gate into the stored status of sharing with partners.
class ShareWithThirdPartiesCheckResolver {
public:
    static constexpr int Limited = -1;  ///< The user must be asked.
    static constexpr int Allowed = 1;

    /// By their English names.
    static const std::vector<std::string>& OptOutCountries();
    static void SelectCountry(const CodeData& country) { codeData = country; }
    /// Without a country, sharing is limited.
    static void Resolve();

private:
    static inline std::optional<CodeData> codeData;
};

/// Fills the age gate's list of countries, starting at the one of the device's language.
class CountryCodeManager : public Component {
public:
    static void Describe(Fields<CountryCodeManager>& fields);
    static constexpr const char* CountriesFile = "config/NewCountryCode.json";
    /// Empty when the table is missing.
    static CountryCodeData LoadCountries(const std::string& file = CountriesFile);

private:
    void OnWake() override;
    void SetDefaultRegion(std::string_view code);
    void SetCountry(int index);

    Ref<Dropdown> countryDropDownlist;
    CountryCodeData countryCodeData;
};

}  // namespace tavrik
