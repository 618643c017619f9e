/*
 * Fills a player's loadout slots from the allowed ids, and keeps an asset's named values as text
 * in a list. Writing replaces the first entry of a name or appends one, so names written only this
 * way stay unique. The typed loads go through GetCustomValue and parse on each call.
 */
#include "savegames/records/play_savegame.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/text.h"

namespace tavrik {

LoadOutPlayerData::LoadOutPlayerData(int slotCount, const std::vector<int>& allowedIds) {
    if (allowedIds.empty()) {
        throw std::invalid_argument("A player's loadout needs at least one allowed id");
    }
    for (int slot = 0; slot < slotCount; ++slot) {
        // With allowed ids 7 and 9, three slots get 7, 9, 7. A slot count of zero or less leaves
        // the list empty.
        LoadOutIds.push_back(slot < static_cast<int>(allowedIds.size()) ? allowedIds[slot] : allowedIds.front());
    }
}

void PlaySavegameAsset::SaveText(std::string_view name, std::string text) {
    const auto entry = std::ranges::find(Values, name, &CustomValue::Name);
    if (entry != Values.end()) {
        entry->Value = std::move(text);
    } else {
        Values.push_back({std::string(name), std::move(text)});
    }
}

void PlaySavegameAsset::RemoveValue(std::string_view name) {
    // Drops all entries of the name, so no duplicate comes to light after a removal.
    std::erase_if(Values, [&](const CustomValue& entry) { return entry.Name == name; });
}

const CustomValue* PlaySavegameAsset::GetCustomValue(std::string_view name) const {
    const auto entry = std::ranges::find(Values, name, &CustomValue::Name);
    // Points into Values, so adding or removing entries can leave it dangling.
    return entry != Values.end() ? &*entry : nullptr;
}

std::optional<int> PlaySavegameAsset::LoadInt(std::string_view name) const {
    const CustomValue* entry = GetCustomValue(name);
    return entry ? ParseInt(entry->Value) : std::nullopt;
}

std::optional<float> PlaySavegameAsset::LoadFloat(std::string_view name) const {
    const CustomValue* entry = GetCustomValue(name);
    return entry ? ParseFloat(entry->Value) : std::nullopt;
}

std::optional<bool> PlaySavegameAsset::LoadBool(std::string_view name) const {
    const CustomValue* entry = GetCustomValue(name);
    return entry ? ParseBool(entry->Value) : std::nullopt;
}

}  // namespace tavrik
