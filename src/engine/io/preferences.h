#pragma once

#include <string>

namespace tavrik {

/// Small settings that outlive the process, in one file of the data folder. Usable from any thread. A key that holds
/// another type of value reads as the fallback.
class Preferences {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static bool HasUnsavedChanges();
    /// Writes the file if anything has changed.
    static void Save();
    /// Drops unsaved changes; the next use reads the file again.
    static void Reload();
};

}  // namespace tavrik
