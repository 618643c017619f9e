#pragma once

#include <optional>

#include "engine/object/failure.h"
#include "engine/scene/component.h"

namespace tavrik {

class DebugOptionRow;
class TextLabel;

/// The tester's page of a staging build, behind a button at the screen's edge: the debug options, and the latest lines
/// of the console.
class DebugPanel : public Component {
public:
    /// Adds it over every scene.
    static void Start();
    /// Takes the page and its button away for the rest of the run.
    static void Disable();
    static void Describe(Fields<DebugPanel>& fields);

    void Open();
    void Close();

private:
    void OnWake() override;
    void OnDestroy() override { failures.reset(); }

    void BuildRows();
    void RefreshRows();
    void AddConsoleLine(std::string_view line);

    static inline Ref<DebugPanel> instance;

    Ref<SceneObject> page;
    Ref<Transform> list;
    Ref<TextLabel> console;
    Ref<TextLabel> headingTemplate;
    Ref<DebugOptionRow> rowTemplate;

    std::vector<Ref<DebugOptionRow>> rows;
    std::vector<std::string> consoleLines;
    std::optional<FailureListener> failures;
};

}  // namespace tavrik
