/*
 * Converts the lesson table to JSON text and back, naming lessons by word so that the file does
 * not depend on enum numbers. Saving and loading each catch their own exceptions and log them; a
 * failed load gives nothing, and a failed save is not reported to the caller.
 */
#include "engagement/tutorials/contextual_tutorials_status_data_serializer.h"

#include <stdexcept>

#include "core/diagnostics/logging.h"
#include "engine/io/enum_names.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/json.h"

namespace tavrik {

std::optional<ContextualTutorialsEnum> ParseContextualTutorialWord(std::string_view word) {
    // Compares with the word made from each enum name, so reading always mirrors writing:
    // "dirt_path" finds `DirtPath`, while "DirtPath" finds nothing. Renaming an enum entry
    // therefore makes files with its old word unreadable.
    for (const EnumEntry& entry : EnumEntries<ContextualTutorialsEnum>()) {
        const auto tutorial = static_cast<ContextualTutorialsEnum>(entry.value);
        if (ContextualTutorialWord(tutorial) == word) {
            return tutorial;
        }
    }
    return std::nullopt;
}

std::string ContextualTutorialsStatusDataSerializer::FilePath() {
    return JoinPath(DataFolder(), ContextualTutorialsStatusFile);
}

ContextualTutorialsStatusDataSerializer::ContextualTutorialsStatusDataSerializer(
    std::shared_ptr<const ITavrikSerializer> tavrikSerializer, std::string filePath)
    : tavrikSerializer(std::move(tavrikSerializer)), filePath(std::move(filePath)) {}

void ContextualTutorialsStatusDataSerializer::InitializeSave(const ContextualTutorialsStatusList& list,
                                                             bool forceSave) {
    // Only an existing file without `forceSave` is kept; a missing file is written in both cases.
    if (FileExists(filePath) && !forceSave) {
        return;
    }
    SaveContextualTutorialsStatus(list);
}

void ContextualTutorialsStatusDataSerializer::SaveContextualTutorialsStatus(const ContextualTutorialsStatusList& list) {
    try {
        Json array = Json::array();
        for (const ContextualTutorialsData& record : list) {
            Json entry = Json::object();
            // The url is not written, so after loading it is empty and the configuration's url
            // applies.
            entry["tutorial"] = ContextualTutorialWord(record.tutorial);
            entry["isTutorialCompleted"] = record.isTutorialCompleted;
            array.push_back(std::move(entry));
        }
        // Creates the folder when it is missing, and replaces the file whole or not at all.
        WriteFile(filePath, tavrikSerializer->SerializeObject(array));
    } catch (const std::exception& exception) {
        Logging::LogError(
            Format("Exception caught in process, SaveContextualTutorialsStatus failed: {0}", exception.what()));
    }
}

std::optional<ContextualTutorialsStatusList> ContextualTutorialsStatusDataSerializer::LoadContextualTutorialsStatus() {
    try {
        const auto text = ReadFileIfExists(filePath);
        if (!text) {
            // The same answer as for a failed read. A file with an empty array gives an empty list
            // instead, and the service treats the two differently.
            return std::nullopt;
        }
        const Json array = tavrikSerializer->DeserializeObject<Json>(*text);
        if (!array.is_array()) {
            throw std::runtime_error("the file holds no list");
        }
        ContextualTutorialsStatusList list;
        for (const Json& entry : array) {
            ContextualTutorialsData record;
            // A missing key is no error: the record keeps its default, which is `Default` for the
            // lesson and false for the flag.
            if (const auto word = entry.find("tutorial"); word != entry.end()) {
                const auto tutorial = ParseContextualTutorialWord(word->get<std::string>());
                if (!tutorial) {
                    // One unknown word gives up the whole list, including the entries already
                    // read, as the catch below returns nothing.
                    throw std::runtime_error(Format("no lesson is called \"{0}\"", word->get<std::string>()));
                }
                record.tutorial = *tutorial;
            }
            if (const auto completed = entry.find("isTutorialCompleted"); completed != entry.end()) {
                record.isTutorialCompleted = completed->get<bool>();
            }
            list.push_back(std::move(record));
        }
        return list;
    } catch (const std::exception& exception) {
        Logging::LogError(
            Format("Exception caught in process, LoadContextualTutorialsStatus failed: {0}", exception.what()));
        return std::nullopt;
    }
}

}  // namespace tavrik
