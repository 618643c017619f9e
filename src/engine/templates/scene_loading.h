#pragma once

#include "engine/scene/loaded_scene.h"
#include "engine/tasks/task.h"

namespace tavrik {

enum class SceneLoadMode {
    Additive,  ///< Beside the loaded scenes.
    Single     ///< In place of them all; it becomes the active one.
};

/// Loads the scene "MainMenu" from content/scenes/main_menu.xml. The children of the file's root become the scene's
/// roots, and wake in their order inside the call.
Ref<LoadedScene> LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Additive);
bool SceneExists(std::string_view name);

/// These act in the next frame, so that the caller may be in a scene that goes.
Task<Ref<LoadedScene>> LoadSceneAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Additive);
/// Does nothing when no such scene is loaded.
Task<> UnloadSceneAsync(std::string name);

}  // namespace tavrik
