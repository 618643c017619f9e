#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/helpers/tavrik_serializer.h"
#include "engagement/tutorials/contextual_tutorials_data.h"

namespace tavrik {

using ContextualTutorialsStatusList = std::vector<ContextualTutorialsData>;

/// Keeps which lessons were watched, on the device.
class IContextualTutorialsStatusDataSerializer {
public:
    virtual ~IContextualTutorialsStatusDataSerializer() = default;
    /// Writes the list unless the file exists and `forceSave` is false.
    virtual void InitializeSave(const ContextualTutorialsStatusList& list, bool forceSave) = 0;
    virtual void SaveContextualTutorialsStatus(const ContextualTutorialsStatusList& list) = 0;
    /// Nothing when there is no file or it cannot be read.
    virtual std::optional<ContextualTutorialsStatusList> LoadContextualTutorialsStatus() = 0;
};

/// One JSON array of {"tutorial": word, "isTutorialCompleted": flag}, in the table's order. A write goes through a
/// temporary file, so that a failed one leaves the old file whole; errors are logged, never thrown.
class ContextualTutorialsStatusDataSerializer : public IContextualTutorialsStatusDataSerializer {
public:
    /// "ContextualTutorials/ContextualTutorialsStatus.json" in the app's data folder.
    static std::string FilePath();

    explicit ContextualTutorialsStatusDataSerializer(std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
                                                     std::string filePath = FilePath());

    void InitializeSave(const ContextualTutorialsStatusList& list, bool forceSave) override;
    void SaveContextualTutorialsStatus(const ContextualTutorialsStatusList& list) override;
    std::optional<ContextualTutorialsStatusList> LoadContextualTutorialsStatus() override;

private:
    std::shared_ptr<const ITavrikSerializer> tavrikSerializer;
    std::string filePath;
};

}  // namespace tavrik
