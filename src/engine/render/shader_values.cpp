/*
 * Holds the inputs of shaders as a list of entries, looked up by names that `ShaderName` has
 * turned into numbers. Setting a value goes through `Edit`, which finds or adds the entry and
 * drops the stored fingerprint; `Fingerprint` works it out again when next asked. `SetFromText`
 * chooses between colour, numbers and texture by the look of the text.
 */
#include "engine/render/shader_values.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/io/text.h"
#include "engine/object/immortal.h"
#include "engine/render/fingerprint.h"
#include "engine/render/texture.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

struct ShaderNames {
    std::map<std::string, int, std::less<>> ids;
};

std::optional<Vector4> ParseUpToFourNumbers(const std::string& text) {
    const std::vector<std::string> words = Split(text, " ", EmptyPieces::Skip);
    // Numbers left out stay 0, so "1 0.5" gives 1, 0.5, 0, 0. A fifth word or one that is no
    // number rejects the whole text, which `SetFromText` then takes for a texture's name.
    std::array<float, 4> numbers{};
    if (words.empty() || words.size() > numbers.size()) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < words.size(); ++index) {
        const auto number = ParseFloat(words[index]);
        if (!number) {
            return std::nullopt;
        }
        numbers[index] = *number;
    }
    return std::bit_cast<Vector4>(numbers);
}

}  // namespace

ShaderName::ShaderName(std::string_view text) {
    auto& ids = Immortal<ShaderNames>().ids;
    const auto found = ids.find(text);
    // Ids count up from 0 in order of first use, so they may differ from run to run and are no use
    // in saved data.
    id = (found != ids.end() ? found : ids.emplace(text, ids.size()).first)->second;
}

ShaderValues& ShaderValues::Global() {
    return Immortal<ShaderValues>();
}

ShaderValues::Entry& ShaderValues::Edit(ShaderName name) {
    // Reset before the reference is handed out, as nothing tells of a write through it. Callers
    // must write at once and not keep it.
    fingerprint = 0;
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? *found : entries.emplace_back(Entry{name});
}

void ShaderValues::Set(ShaderName name, Vector4 value) {
    // Replaces the entire entry, so an array or texture set under this name before is gone; the
    // two overloads below change their own member alone.
    Edit(name) = {name, value};
}

void ShaderValues::Set(ShaderName name, std::span<const Vector4> values) {
    Edit(name).array.assign(values.begin(), values.end());
}

void ShaderValues::Set(ShaderName name, std::shared_ptr<Texture> texture) {
    Edit(name).texture = std::move(texture);
}

void ShaderValues::SetFromText(ShaderName name, const std::string& text, ResourceSet& resources) {
    if (text.starts_with('#')) {
        const auto color = Color::FromHex(text);
        // A text that starts with # is a colour or an error, and is not tried as a texture.
        Set(name, color ? *color : throw std::invalid_argument(fmt::format("\"{}\" is not a colour", text)));
    } else if (const auto numbers = ParseUpToFourNumbers(text)) {
        Set(name, *numbers);
    } else {
        Set(name, resources.Load<Texture>(text));
    }
}

void ShaderValues::AddMissing(const ShaderValues& other) {
    for (const Entry& entry : other.entries) {
        // What is already here wins, so values that should take precedence have to be added first.
        if (!Has(entry.name)) {
            Edit(entry.name) = entry;
        }
    }
}

void ShaderValues::Remove(ShaderName name) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.name == name; });
    fingerprint = 0;
}

void ShaderValues::Clear() {
    *this = {};
}

const ShaderValues::Entry* ShaderValues::Find(ShaderName name) const {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found != entries.end() ? &*found : nullptr;
}

float ShaderValues::GetFloat(ShaderName name, float fallback) const {
    return GetVector(name, {fallback}).x;
}

Vector4 ShaderValues::GetVector(ShaderName name, Vector4 fallback) const {
    const Entry* entry = Find(name);
    // An entry that was given only a texture or an array still counts as found, and gives its own
    // vector instead of the fallback.
    return entry ? entry->vector : fallback;
}

Color ShaderValues::GetColor(ShaderName name, Color fallback) const {
    return std::bit_cast<Color>(GetVector(name, std::bit_cast<Vector4>(fallback)));
}

std::shared_ptr<Texture> ShaderValues::GetTexture(ShaderName name) const {
    const Entry* entry = Find(name);
    return entry ? entry->texture : nullptr;
}

std::uint64_t ShaderValues::Fingerprint() const {
    // 0 means not yet worked out, so an empty set comes back here at each call, with nothing to
    // add up.
    if (fingerprint == 0) {
        for (const Entry& entry : entries) {
            // A texture counts by its address, so drawing into it does not change the fingerprint.
            // The elements of an array are chained, which makes their order count.
            std::uint64_t part = FingerprintOf(entry.name.Id(), entry.vector, entry.texture.get());
            for (const Vector4& element : entry.array) {
                part = FingerprintOf(part, element);
            }
            // A sum does not depend on order, so the same values set in another order give the
            // same fingerprint.
            fingerprint += part;
        }
    }
    return fingerprint;
}

}  // namespace tavrik
