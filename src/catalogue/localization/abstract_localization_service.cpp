/*
 * Loads one kind of text table from JSON resources and looks texts up in it. SetLanguage fills an
 * English table and, for another language, a second one; FindText then asks the selected language
 * first and English after it. Keys are lowered both when they are stored and when they are sought,
 * which is why their case does not matter. Derived classes pick the member to read, and use the
 * helpers at the end for missing texts and for parameters.
 */
#include "catalogue/localization/abstract_localization_service.h"

#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/record.h"
#include "engine/io/text.h"
#include "engine/platform/device.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

// Lets the JSON reader fill a LocalizationItem by field name. A table takes only the base part of
// it.
struct StoredLocalizationItem : LocalizationItem {
    TAVRIK_RECORD(key, value, name, description, tags)
};

struct LocalizationData {
    std::vector<StoredLocalizationItem> items;
    TAVRIK_RECORD(items)
};

}  // namespace

AbstractLocalizationService::AbstractLocalizationService(ResourceSet& resources, std::string directory,
                                                         std::string fileSuffix)
    : resources(resources), directory(std::move(directory)), fileSuffix(std::move(fileSuffix)) {}

TavrikLocale AbstractLocalizationService::GetStartLanguage() {
    return TavrikPreferenceUtils::HasSavedLanguage() ? TavrikPreferenceUtils::Language() : GetDisplaySystemLanguage();
}

TavrikLocale AbstractLocalizationService::GetDisplaySystemLanguage() {
    return ParseEnum<TavrikLocale>(Device::LanguageName()).value_or(DefaultLanguage);
}

void AbstractLocalizationService::SetLanguage(TavrikLocale newLanguage, bool saveToPreferences) {
    // Hindi is listed, but not offered.
    newLanguage = newLanguage == TavrikLocale::Hindi ? DefaultLanguage : newLanguage;
    if (newLanguage != selectedLanguage) {
        Logging::Log(Format("Changed language to {0}", newLanguage), LogLevel::Debug);
    }
    selectedLanguage = newLanguage;
    // The choice is stored before any table is read, so it stays stored even if loading fails
    // below and English gets selected.
    if (saveToPreferences) {
        TavrikPreferenceUtils::SetLanguage(newLanguage);
    }

    // Loading adds to what a table holds, so the texts of the previous language have to go first.
    locaDictionary.clear();
    locaDictionaryEnglish.clear();
    TryLoadLocalization(DefaultLanguage, locaDictionaryEnglish);
    if (newLanguage != DefaultLanguage && !TryLoadLocalization(newLanguage, locaDictionary)) {
        Logging::LogError(
            "[LocalizationManager] Unable to find localization for the users language. Setting English as fallback");
        selectedLanguage = DefaultLanguage;
    }
}

bool AbstractLocalizationService::TryLoadLocalization(TavrikLocale language, Table& table) const {
    Logging::Log(Format("[LocalizationManager] Loading localization for: {0}", language));
    const std::string tableName = JoinPath(directory, EnumName(language) + fileSuffix);
    std::vector<std::string> files = resources.List(tableName);
    if (resources.Has(tableName + ".json")) {
        // The single file is read last, so its entry wins over one with the same key from the
        // folder.
        files.push_back(tableName + ".json");
    }
    if (files.empty()) {
        Logging::LogCrashReportException(
            Format("[LocalizationManager] Could not load the localization file for : {0}", language));
    }
    for (const std::string& file : files) {
        LoadLocalizationAsset(file, language, table);
    }
    // True means that a file was found, not that it held usable entries.
    return !files.empty();
}

void AbstractLocalizationService::LoadLocalizationAsset(const std::string& file, TavrikLocale language,
                                                        Table& table) const {
    auto data = FromJsonText<LocalizationData>(resources.Read(file), JsonMode::Fields, resources.Describe(file));
    for (LocalizationItem& item : data.items) {
        // "Menu_Play" and "menu_play" become the same key here, and so count as duplicates.
        const std::string key = ToLower(item.key);
        if (key.empty()) {
            Logging::LogError(
                Format("[LocalizationManager] ERROR: found empty loca key '{0}' in language '{1}'", key, language));
        } else if (!table.insert_or_assign(key, std::move(item)).second) {
            // By now the new item has replaced the old one: insert_or_assign gives false for a key
            // that was there, and the last one read wins.
            Logging::LogError(
                Format("[LocalizationManager] Duplicate loca key found for '{0}' in language {1}", key, language));
        }
    }
}

bool AbstractLocalizationService::ContainsKey(std::string_view key) const {
    const std::string lowered = ToLower(key);
    return locaDictionary.contains(lowered) || locaDictionaryEnglish.contains(lowered);
}

// An empty text in the selected language counts as missing and falls through to English. An empty
// English text is returned as it is, so callers must be ready for a pointer to an empty string.
// The pointer leads into a table, and is good only until SetLanguage clears it.
const std::string* AbstractLocalizationService::FindText(std::string_view key,
                                                         std::string LocalizationItem::* member) const {
    const std::string lowered = ToLower(key);
    if (const auto item = locaDictionary.find(lowered); item != locaDictionary.end()) {
        if (const std::string& text = item->second.*member; !text.empty()) {
            return &text;
        }
    }
    const auto english = locaDictionaryEnglish.find(lowered);
    return english == locaDictionaryEnglish.end() ? nullptr : &(english->second.*member);
}

std::string AbstractLocalizationService::StandInFor(std::string_view key) {
    if (key.empty()) {
        Logging::LogError("[LocalizationManager] Key is missing!");
        return MissingKeyMessage;
    }
    Logging::LogError(Format("[LocalizationManager] No fallback English value found for key:{0}", key));
    return std::string(key);
}

std::string AbstractLocalizationService::FillParameters(std::string text, const TextParameters& parameters) {
    // The parameters are filled in one after the other, so a value that contains the "{name}" of a
    // later parameter is filled in as well. With "date" standing for "Monday", "Due {date}"
    // becomes "Due Monday".
    for (const auto& [name, value] : parameters) {
        text = Replace(text, '{' + name + '}', value);
    }
    return text;
}

}  // namespace tavrik
