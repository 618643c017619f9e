#include "app/start_up.h"

#include <stdexcept>

#include "engine/io/files.h"
#include "engine/templates/scene_loading.h"
#include "game/scene_name.h"

namespace tavrik {

void StartApplication(const LaunchOptions& options) {
    LaunchOptions::Current() = options;
    if (TavrikProduct::IsStudio() && !SceneExists(SceneName::MainMenu())) {
        throw std::runtime_error("The Studio edition is not available.");
    }
    if (!options.dataFolder.empty()) {
        SetDataFolder(options.dataFolder);
    }
    CreateFolder(DataFolder());
    LoadScene(SceneName::Bootstrap, SceneLoadMode::Single);
}

}  // namespace tavrik
