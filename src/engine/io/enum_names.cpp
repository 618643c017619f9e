/*
 * Recovers the names of enum values from the text of a function signature and looks them up both
 * ways. ReadEnumEntries builds the list that NameOfEnumValue and FindEnumValue then search from
 * front to back.
 */
#include "engine/io/enum_names.h"

#include <algorithm>
#include <cctype>

namespace tavrik::detail {

std::vector<EnumEntry> ReadEnumEntries(std::string_view signature) {
    std::string_view list = signature.substr(0, signature.rfind('>'));
    std::vector<EnumEntry> entries;
    // The position in the list gives the value, so the count must rise for unnamed items too: the
    // first item is -1, the third is 1.
    for (int value = LowestEnumValue; !list.empty(); ++value) {
        const std::string_view item = list.substr(0, list.find(", "));
        list.remove_prefix(std::min(list.size(), item.size() + 2));
        // A value without a name is spelt as a number.
        const std::string_view name = item.substr(item.find_last_of(":)<") + 1);
        if (!name.empty() && name[0] != '-' && !std::isdigit(static_cast<unsigned char>(name[0]))) {
            entries.push_back({std::string(name), value});
        }
    }
    return entries;
}

std::string NameOfEnumValue(const std::vector<EnumEntry>& entries, int value) {
    // Where two entries would match, the first one wins.
    const auto found = std::ranges::find(entries, value, &EnumEntry::value);
    return found == entries.end() ? std::to_string(value) : found->name;
}

std::optional<int> FindEnumValue(const std::vector<EnumEntry>& entries, std::string_view text) {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (const EnumEntry& entry : entries) {
        if (std::ranges::equal(entry.name, text, sameLetter)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

}  // namespace tavrik::detail
