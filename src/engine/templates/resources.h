#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/templates/field_reader.h"

namespace tavrik {

class SceneObject;
template <class T>
class Fields;

/// Settings kept as content: an XML file whose root tag is the class. It is described and registered as a component is.
class ConfigAsset : public Object {
public:
    std::string resourceName;  ///< The name it was loaded by.
};

/// Where a resource set's files lie: folders, or an archive. Names are relative paths with '/'.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    virtual std::vector<std::string> List() const = 0;
    /// Only asked for a listed name. May throw.
    virtual std::string Read(const std::string& name) const = 0;
};

/// Files by name, each loaded once: the app's content, or one asset bundle. A name that a set lacks is looked up in
/// those it depends on. Loading throws a ContentError that names the file.
class ResourceSet {
public:
    /// The app's own: the folders content/ and baked/ beside the programs.
    static ResourceSet& App();
    /// A set over folders, earlier ones first, and over their sub-folders down to that depth.
    static std::shared_ptr<ResourceSet> FromFolders(std::vector<std::string> folders, int depth = 16);
    /// A set over files held in memory.
    static std::shared_ptr<ResourceSet> FromFiles(std::string label, std::map<std::string, std::string> files);

    /// The label stands before a file's name in messages.
    ResourceSet(std::string label, std::unique_ptr<ResourceSource> source);
    /// Its templates live on, as clones of them do, unless DestroyTemplates is called.
    ~ResourceSet();

    /// Every set also depends, last, on the app's. Dependencies must form no cycle.
    void DependOn(std::shared_ptr<ResourceSet> other);

    bool Has(std::string_view file);
    std::string Read(std::string_view file);
    /// This set's own files at any depth below the folder, sorted.
    std::vector<std::string> List(std::string_view folder = {}) const;

    /// T is a ConfigAsset, named without ".xml", or has `static std::shared_ptr<T> Load(ResourceSet&, const
    /// std::string& name)`, which reads what it needs from the set it is given.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        if constexpr (std::derived_from<T, ConfigAsset>) {
            auto asset = std::dynamic_pointer_cast<T>(LoadConfig(name));
            return asset ? asset : throw ContentError(Describe(name) + ": this is not a " + TypeName(typeid(T)));
        } else {
            return std::static_pointer_cast<T>(LoadCached(
                typeid(T), name,
                [](ResourceSet& set, const std::string& file) -> std::shared_ptr<void> { return T::Load(set, file); }));
        }
    }

    /// The unwoken object to clone from. An XML template is named without ".xml", an imported one with its ending.
    Ref<SceneObject> LoadTemplate(std::string_view name);
    /// Those loaded from this set so far.
    std::vector<Ref<SceneObject>> Templates() const;
    void DestroyTemplates();

    /// The name of the template that a tag stands for: `IconButton` is the one icon_button.xml in any folder.
    std::optional<std::string> TemplateForTag(std::string_view tag);
    /// The set that holds the file: this, one it depends on, or null.
    ResourceSet* Holder(std::string_view file);
    /// The file as messages name it.
    std::string Describe(std::string_view file) const;

private:
    using Loader = std::shared_ptr<void> (*)(ResourceSet&, const std::string&);
    struct State;

    std::shared_ptr<void> LoadCached(const std::type_info& type, std::string_view name, Loader load);
    std::shared_ptr<ConfigAsset> LoadConfig(std::string_view name);
    std::vector<ResourceSet*> SearchOrder();

    std::unique_ptr<State> state;
};

/// Makes templates of another kind of file: `const TemplateImporter models{".glb", &ImportModel};` at file level. The
/// function fills the unwoken object that it is given.
class TemplateImporter {
public:
    using Import = void (*)(SceneObject& root, ResourceSet& set, const std::string& file);

    TemplateImporter(const char* ending, Import import);
    static Import For(std::string_view file);
};

}  // namespace tavrik
