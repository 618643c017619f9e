#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/preferences/tavrik_locale.h"

namespace tavrik {

class ResourceSet;

/// What stands for each "{name}" in a text: `{{"date", today}}`.
using TextParameters = std::vector<std::pair<std::string, std::string>>;

/// One entry of a table. Each kind of table fills its own members.
struct LocalizationItem {
    std::string key;
    std::string value;        ///< A text of the user interface.
    std::string name;         ///< An asset's.
    std::string description;  ///< An asset's.
    std::string tags;         ///< An asset's search tags.
};

/// The folders of the tables.
namespace LocalizationConstants {
inline constexpr const char* LocalizationFilesPath = "texts/ui";
inline constexpr const char* TavrikStudioLocalizationFilesPath = "texts/studio";
inline constexpr const char* AssetsLocalizationFilesPath = "texts/assets";
inline constexpr const char* AssetsTagsFilesPath = "texts/tags";
}  // namespace LocalizationConstants

/// Holds one kind of table in the selected language, and in English to fall back on. Keys may be in any case.
///
/// A table is named by its language and the kind's suffix. It is the file of that name, "texts/tags/French_tags.json",
/// together with every file in the folder of that name, "texts/ui/French/menu.json".
class AbstractLocalizationService {
public:
    static constexpr TavrikLocale DefaultLanguage = TavrikLocale::English;
    static constexpr const char* MissingKeyMessage = "MISSING TEXT";

    /// The stored choice, else the device's language.
    static TavrikLocale GetStartLanguage();
    /// English for a language that is not on offer.
    static TavrikLocale GetDisplaySystemLanguage();

    virtual ~AbstractLocalizationService() = default;

    TavrikLocale SelectedLanguage() const { return selectedLanguage; }
    /// Reloads the tables. A language that has none leaves English selected.
    virtual void SetLanguage(TavrikLocale newLanguage, bool saveToPreferences);
    bool ContainsKey(std::string_view key) const;

protected:
    /// It is empty until SetLanguage.
    AbstractLocalizationService(ResourceSet& resources, std::string directory, std::string fileSuffix = {});

    /// The member of the key's item in the selected language, unless that is empty; else of the English item. Null when
    /// English lacks the key too.
    const std::string* FindText(std::string_view key, std::string LocalizationItem::* member) const;
    /// Logs that nothing was found, and gives what is shown instead.
    static std::string StandInFor(std::string_view key);
    static std::string FillParameters(std::string text, const TextParameters& parameters);

    using Table = std::unordered_map<std::string, LocalizationItem>;

    Table locaDictionary;  ///< Empty while English is selected.
    Table locaDictionaryEnglish;

private:
    bool TryLoadLocalization(TavrikLocale language, Table& table) const;
    void LoadLocalizationAsset(const std::string& file, TavrikLocale language, Table& table) const;

    ResourceSet& resources;
    std::string directory;
    std::string fileSuffix;
    TavrikLocale selectedLanguage = DefaultLanguage;
};

}  // namespace tavrik
