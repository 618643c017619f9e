/*
 * Finds a scene's XML file by the scene's name, copies the objects in it into a new scene and
 * wakes them there. LoadScene does all this inside the call and throws ContentError when no file
 * fits. The async forms first wait for the next frame, and take the name by value because the
 * caller's text may be gone by then.
 */
#include "engine/templates/scene_loading.h"

#include "engine/tasks/clock.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/templates/template_document.h"

namespace tavrik {
namespace {

std::optional<std::string> SceneTemplate(std::string_view name) {
    for (const std::string& file : ResourceSet::App().List("scenes")) {
        if (file.ends_with(".xml") && IsSameTemplateName(name, file)) {
            return file.substr(0, file.rfind('.'));
        }
    }
    return std::nullopt;
}

/// All the roots are in the scene and flagged active before the first wakes, so that they can find each other.
void Populate(LoadedScene& scene, const SceneObject& original) {
    // The holder takes the whole copy before a child is moved; its children become the roots, and
    // the holder itself goes.
    const auto holder = SceneObject::CreateIn(LoadedScene::Templates(), {});
    detail::CopyInto(original, *holder);
    SceneObject::MoveAllToScene(holder->transform->Children(), scene);
    DestroyNow(holder);
}

Task<Ref<LoadedScene>> LoadNextFrame(std::string name, SceneLoadMode mode) {
    co_await NextFrame();
    co_return LoadScene(name, mode);
}

Task<> UnloadNextFrame(std::string name) {
    co_await NextFrame();
    if (const auto scene = LoadedScene::Find(name)) {
        scene->Unload();
    }
}

}  // namespace

bool SceneExists(std::string_view name) {
    return SceneTemplate(name).has_value();
}

Ref<LoadedScene> LoadScene(std::string_view name, SceneLoadMode mode) {
    const auto file = SceneTemplate(name);
    if (!file) {
        throw ContentError("content/scenes: there is no scene \"" + std::string(name) + '"');
    }
    // Comes before anything is unloaded, so a template that fails to load leaves the old scenes
    // standing.
    const auto original = ResourceSet::App().LoadTemplate(*file);
    if (mode == SceneLoadMode::Single) {
        // Walks a copy, so that the list may change as scenes are unloaded.
        for (LoadedScene* other : std::vector(LoadedScene::All())) {
            if (other != &LoadedScene::Persistent()) {
                other->Unload();
            }
        }
    }
    const Ref scene = &LoadedScene::Create(std::string(name));
    Clock::MarkSceneLoad();
    Populate(*scene, *original);
    // Code that runs as the objects wake may unload this scene again. Listeners are then not told,
    // and the caller gets an empty Ref.
    if (scene) {
        LoadedScene::Loaded()(*scene);
    }
    return scene;
}

Task<Ref<LoadedScene>> LoadSceneAsync(std::string name, SceneLoadMode mode) {
    return KeepRunning(LoadNextFrame(std::move(name), mode));
}

Task<> UnloadSceneAsync(std::string name) {
    return KeepRunning(UnloadNextFrame(std::move(name)));
}

}  // namespace tavrik
