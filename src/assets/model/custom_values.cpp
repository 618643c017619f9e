/*
 * Reads and writes an asset's custom values, which a record stores as named texts. The typed
 * loaders find the entry by name and parse its text, so a damaged value shows up only on loading.
 * How a failure is reported depends on the type: an empty optional, false, or an empty string.
 */
#include <algorithm>

#include "assets/model/x_asset.h"
#include "backend/records/user_avatar.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

const CustomValue* X_Asset::GetCustomValue(const SaveGameAsset& record, std::string_view name) {
    const auto found = std::ranges::find(record.customValues, name, &CustomValue::Name);
    // The pointer leads into the record, so it must not outlive the record or that entry.
    return found == record.customValues.end() ? nullptr : &*found;
}

void X_Asset::SaveCustomizableText(SaveGameAsset& record, std::string_view name, std::string text) {
    const auto found = std::ranges::find(record.customValues, name, &CustomValue::Name);
    if (found == record.customValues.end()) {
        record.customValues.emplace_back(std::string(name), std::move(text));
    } else {
        // Overwriting keeps one entry per name; the lookup would only ever find the first.
        found->Value = std::move(text);
    }
}

bool X_Asset::LoadCustomizableBool(const SaveGameAsset& record, std::string_view name, bool fallback) {
    const CustomValue* entry = GetCustomValue(record, name);
    // The fallback is for an absent entry only. With a fallback of true, an entry that cannot be
    // parsed still gives false.
    return entry ? ParseBool(entry->Value).value_or(false) : fallback;
}

std::optional<float> X_Asset::LoadCustomizableFloat(const SaveGameAsset& record, std::string_view name) {
    const auto number = ParseFloat(LoadCustomizableString(record, name));
    // A parsed NaN is treated as no number, so it cannot spread into later calculations.
    return number && !std::isnan(*number) ? number : std::nullopt;
}

std::optional<int> X_Asset::LoadCustomizableInt(const SaveGameAsset& record, std::string_view name) {
    return ParseInt(LoadCustomizableString(record, name));
}

std::string X_Asset::LoadCustomizableString(const SaveGameAsset& record, std::string_view name) {
    const CustomValue* entry = GetCustomValue(record, name);
    // An absent entry and a stored empty text look the same to the caller.
    return entry ? entry->Value : "";
}

std::optional<CustomInfos> X_Asset::LoadCustomizableCustomInfos(const SaveGameAsset& record) {
    const CustomValue* entry = GetCustomValue(record, "CustomInfos");
    try {
        return entry ? std::optional(FromJsonText<CustomInfos>(entry->Value, JsonMode::Fields, record.slug))
                     : std::nullopt;
    } catch (const std::exception& error) {
        // One damaged outfit must not keep the game from opening.
        Logging::LogCrashReportException(error);
        return std::nullopt;
    }
}

}  // namespace tavrik
