#pragma once

#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/record.h"
#include "engine/templates/resources.h"

namespace tavrik {

/// Keeps a record as a JSON file. What cannot be written or parsed throws.
struct JsonSaver {
    template <class Record>
    static void Save(const std::string& path, const Record& record) {
        WriteFile(path, ToJsonText(record, JsonMode::Fields));
    }
    static void Save(const std::string& path, const std::string& text) { WriteFile(path, text); }

    /// Nothing when there is no such file.
    template <class Record>
    static std::optional<Record> Load(const std::string& path) {
        const auto text = ReadFileIfExists(path);
        return text ? std::optional(FromJsonText<Record>(*text, JsonMode::Fields, path)) : std::nullopt;
    }

    /// From the app's own content, named without ".json".
    template <class Record>
    static std::optional<Record> LoadFromResources(const std::string& name) {
        const std::string file = name + ".json";
        ResourceSet& content = ResourceSet::App();
        return content.Has(file) ? std::optional(FromJsonText<Record>(content.Read(file), JsonMode::Fields, file))
                                 : std::nullopt;
    }
};

/// Keeps a record as a compressed file.
struct BinarySaver {
    template <class Record>
    static void Save(const std::string& path, const Record& record) {
        WriteFile(path, Gzip(ToJsonText(record, JsonMode::Fields)));
    }

    template <class Record>
    static std::optional<Record> Load(const std::string& path) {
        const auto bytes = ReadFileIfExists(path);
        return bytes ? std::optional(FromJsonText<Record>(Gunzip(*bytes), JsonMode::Fields, path)) : std::nullopt;
    }

    static void Delete(const std::string& path) { RemoveFile(path); }
};

}  // namespace tavrik
