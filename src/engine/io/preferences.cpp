/*
 * Holds the settings as one JSON object shared by the whole process; setters change memory, and
 * Save alone writes the file. Getters, setters and deletions go through WithPreferences, which
 * locks and loads the file when needed. Save takes `writing` before `mutex`, and that order must
 * be kept.
 */
#include "engine/io/preferences.h"

#include <mutex>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record.h"

namespace tavrik {
namespace {

struct StoredPreferences {
    std::mutex mutex;
    std::mutex writing;  ///< Held across a save, so that readers never wait for the disk.
    // The file that `values` came from; empty means that the next use must load.
    std::string path;
    Json values;
    bool changed = false;
};

StoredPreferences& ThePreferences() {
    static StoredPreferences stored;
    return stored;
}

Json ReadPreferencesFile(const std::string& path) {
    const auto values = TryParseJson(ReadFileIfExists(path).value_or("{}"));
    if (values && values->is_object()) {
        return *values;
    }
    // Moved aside so that the next save does not overwrite it. A missing file reads as "{}" and
    // never gets here.
    MoveFile(path, path + ".damaged");
    return Json::object();
}

// `use` runs with the mutex held, so it must not call back into Preferences: the mutex is not
// recursive.
template <class Use>
auto WithPreferences(Use use) {
    StoredPreferences& stored = ThePreferences();
    const std::lock_guard lock(stored.mutex);
    if (const std::string path = JoinPath(DataFolder(), "preferences.json"); path != stored.path) {
        stored.values = ReadPreferencesFile(path);
        // Set only after the read, so that a read that throws is tried again.
        stored.path = path;
        stored.changed = false;
    }
    return use(stored);
}

Json GetPreference(const std::string& key) {
    // Returns a copy, usable after unlocking; a missing key gives null.
    return WithPreferences([&](StoredPreferences& stored) { return stored.values.value(key, Json()); });
}

void SetPreference(const std::string& key, const Json& value) {
    WithPreferences([&](StoredPreferences& stored) {
        // Must precede the assignment. A new key compares as null, hence as changed.
        stored.changed |= stored.values[key] != value;
        stored.values[key] = value;
    });
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return !GetPreference(key).is_null();
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json value = GetPreference(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    const Json value = GetPreference(key);
    return value.is_number() ? value.get<float>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json value = GetPreference(key);
    return value.is_string() ? value.get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    SetPreference(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    // By way of text, as widening 0.1f directly would store 0.10000000149011612.
    SetPreference(key, ToJson(value));
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    SetPreference(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    WithPreferences([&](StoredPreferences& stored) { stored.changed |= stored.values.erase(key) > 0; });
}

void Preferences::DeleteAll() {
    WithPreferences([](StoredPreferences& stored) {
        stored.values.clear();
        stored.changed = true;
    });
}

bool Preferences::HasUnsavedChanges() {
    const std::lock_guard lock(ThePreferences().mutex);
    return ThePreferences().changed;
}

void Preferences::Save() {
    StoredPreferences& stored = ThePreferences();
    const std::lock_guard writing(stored.writing);
    std::unique_lock lock(stored.mutex);
    if (!stored.changed) {
        return;
    }
    const std::string path = stored.path;
    const Json saved = stored.values;
    lock.unlock();
    // Written from a copy, with only `writing` held. If this throws, `changed` stays set.
    WriteFile(path, JsonText(saved, Formatting::Indented), FileAccess::OwnerOnly);
    lock.lock();
    // A value set during the write still counts as unsaved.
    stored.changed = stored.changed && stored.values != saved;
}

void Preferences::Reload() {
    const std::lock_guard lock(ThePreferences().mutex);
    ThePreferences().path.clear();
    ThePreferences().changed = false;
}

}  // namespace tavrik
