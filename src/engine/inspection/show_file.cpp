/*
 * Loads a template or model from a path and places a copy in the scene in a way that suits its
 * kind. LoadFileAsTemplate finds the original, and ShowFile then decides between lighting it as a
 * model and laying it out as UI.
 */
#include "engine/inspection/show_file.h"

#include "engine/io/files.h"
#include "engine/object/immortal.h"
#include "engine/render/graphics.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "engine/ui/canvas.h"

namespace tavrik {
namespace {

/// A model's textures may lie this many folders below it.
constexpr int FoldersBelowFile = 2;

Ref<SceneObject> LoadFileAsTemplate(const std::string& path) {
    // A file on disk wins over an app template of the same name.
    if (!FileExists(path)) {
        if (ResourceSet::App().Has(path + ".xml")) {
            return ResourceSet::App().LoadTemplate(path);
        }
        throw ContentError(path + ": there is no such file");
    }
    const bool isXml = ExtensionOf(path) == ".xml";
    if (!isXml && !TemplateImporter::For(path)) {
        throw ContentError(path + ": only object templates (.xml) and glTF models (.glb, .gltf) can be shown");
    }
    const std::string folder = FolderOf(path);
    // The list keeps the resource set alive after this call. A bare file name has no folder, so
    // the current one is searched.
    auto& files = Immortal<std::vector<std::shared_ptr<ResourceSet>>>().emplace_back(
        ResourceSet::FromFolders({folder.empty() ? "." : folder}, FoldersBelowFile));
    return files->LoadTemplate(isXml ? StemOf(path) : FileNameOf(path));
}

}  // namespace

Ref<SceneObject> ShowFile(const std::string& path) {
    const Ref<SceneObject> original = LoadFileAsTemplate(path);
    const Ref<Canvas> canvas = original->GetComponent<Canvas>();
    // A canvas in world space stands in the scene like a model, so it is framed and lit as one.
    if (!original->GetComponent<UiRect>() || (canvas && canvas->Space() == CanvasSpace::World)) {
        const Ref<SceneObject> model = Instantiate(original, {.active = true});
        Graphics::FrameAndLight(*model);
        return model;
    }
    // UI with its own canvas needs no parent; a loose piece gets the stage to be drawn on.
    Transform* stage = canvas ? nullptr : Instantiate("gallery/stage")->transform;
    return Instantiate(original, {.parent = stage, .active = true});
}

}  // namespace tavrik
