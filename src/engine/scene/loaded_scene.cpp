/*
 * Keeps the loaded scenes, their owner list and the active one in a single SceneList that the
 * static accessors share. Create puts a scene in both lists. Unload empties it, retires it and
 * takes it off the loaded list, while FreeUnloaded later releases the memory, so a pointer to an
 * unloaded scene stays readable in between.
 */
#include "engine/scene/loaded_scene.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/scene/scene_object.h"

namespace tavrik {

struct SceneList {
    LoadedScene persistent{"Persistent"};
    LoadedScene templates{"Templates"};
    std::vector<std::unique_ptr<LoadedScene>> owned;
    // Index 0 stays the persistent scene, which is never erased, and index 1 is the oldest other
    // one; Unload counts on this. The templates are absent, so Find cannot reach them.
    std::vector<LoadedScene*> loaded{&persistent};
    LoadedScene* active = &persistent;

    Event<LoadedScene&> onActiveChanged;
    Event<LoadedScene&> onLoaded;
    Event<const std::string&> onUnloaded;
};

LoadedScene& LoadedScene::Create(std::string name) {
    auto& list = Immortal<SceneList>();
    LoadedScene& scene = *list.owned.emplace_back(new LoadedScene(std::move(name)));
    list.loaded.push_back(&scene);
    // A scene made while another created one is active leaves that choice alone.
    if (list.active == &list.persistent) {
        scene.MakeActive();
    }
    return scene;
}

Ref<LoadedScene> LoadedScene::Find(std::string_view name) {
    const auto found = std::ranges::find(All(), name, &LoadedScene::name);
    return found == All().end() ? nullptr : *found;
}

const std::vector<LoadedScene*>& LoadedScene::All() {
    return Immortal<SceneList>().loaded;
}

LoadedScene& LoadedScene::Active() {
    return *Immortal<SceneList>().active;
}

LoadedScene& LoadedScene::Persistent() {
    return Immortal<SceneList>().persistent;
}

LoadedScene& LoadedScene::Templates() {
    return Immortal<SceneList>().templates;
}

Event<LoadedScene&>& LoadedScene::ActiveChanged() {
    return Immortal<SceneList>().onActiveChanged;
}

Event<LoadedScene&>& LoadedScene::Loaded() {
    return Immortal<SceneList>().onLoaded;
}

Event<const std::string&>& LoadedScene::Unloaded() {
    return Immortal<SceneList>().onUnloaded;
}

void LoadedScene::MakeActive() {
    if (!IsDestroyed() && std::exchange(Immortal<SceneList>().active, this) != this) {
        ActiveChanged()(*this);
    }
}

void LoadedScene::Unload() {
    if (std::exchange(isUnloading, true)) {
        return;
    }
    // What a destruction creates here goes too. An object already on its way out is moved aside to finish.
    auto& list = Immortal<SceneList>();
    while (!roots.empty()) {
        // The Ref shows whether the root survived: DestroyNow ignores one that is already dying,
        // and leaving that in the list would keep this loop going forever.
        const Ref<SceneObject> root = roots.back()->sceneObject;
        DestroyNow(root);
        if (root && &root->GetScene() == this) {
            root->MoveToScene(this == &list.templates ? list.persistent : list.templates);
        }
    }
    if (this == &list.persistent || this == &list.templates) {
        isUnloading = false;
        return;
    }
    Retire();
    // Erased before the fallback is picked: [persistent, this, B] becomes [persistent, B], and
    // index 1 gives B.
    std::erase(list.loaded, this);
    if (list.active == this) {
        list.loaded[list.loaded.size() > 1 ? 1 : 0]->MakeActive();
    }
    list.onUnloaded(name);
}

void LoadedScene::FreeUnloaded() {
    std::erase_if(Immortal<SceneList>().owned, [](const auto& scene) { return scene->IsDestroyed(); });
}

}  // namespace tavrik
