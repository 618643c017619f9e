/*
 * Finds files by name in a set or in those it depends on, and turns them into resources,
 * configuration objects and templates that are kept for the next request. The set that holds a
 * file also loads and caches it, so every set that reaches it shares one result, and names inside
 * the file are looked up from the holder. File names are listed once, when a set is made, while
 * contents are read on demand. Resources are cached after loading, but templates before their
 * fields are set; both count toward one limit on nested loads.
 */
#include "engine/templates/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <typeindex>

#include "engine/io/files.h"
#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/class_info.h"
#include "engine/scene/loaded_scene.h"
#include "engine/templates/template_builder.h"

namespace tavrik {
namespace {

/// How many resources may be loading each other at once.
constexpr int LongestLoadChain = 64;

class FolderSource : public ResourceSource {
public:
    FolderSource(const std::vector<std::string>& folders, int depth) {
        for (const std::string& folder : folders) {
            Scan(folder, {}, depth);
        }
    }

    std::vector<std::string> List() const override { return KeysOf(paths); }
    std::string Read(const std::string& name) const override { return ReadFile(paths.at(name)); }

    static std::vector<std::string> KeysOf(const std::map<std::string, std::string>& files) {
        std::vector<std::string> names;
        for (const auto& file : files) {
            names.push_back(file.first);
        }
        return names;
    }

private:
    // A folder that cannot be opened yields no entries instead of an exception. Depth 0 takes only
    // the folder's own files, depth 1 also those of its direct sub-folders.
    void Scan(const std::filesystem::path& folder, const std::string& prefix, int depth) {
        std::error_code unreadable;
        for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
            const std::string name = prefix + entry.path().filename().string();
            if (!entry.is_directory(unreadable)) {
                // An existing name is left alone by emplace, so when two folders both hold
                // "ui/a.png", the folder scanned first wins.
                paths.emplace(name, entry.path());
            } else if (depth > 0) {
                Scan(entry.path(), name + '/', depth - 1);
            }
        }
    }

    std::map<std::string, std::string> paths;
};

class MemorySource : public ResourceSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : files(std::move(files)) {}

    std::vector<std::string> List() const override { return FolderSource::KeysOf(files); }
    std::string Read(const std::string& name) const override { return files.at(name); }

private:
    std::map<std::string, std::string> files;
};

/// The same for "IconButton" and "ui/kit/icon_button.xml".
std::string TagKey(std::string_view name) {
    // Without a '/', rfind gives npos, and adding 1 wraps to 0, so nothing is removed. The path
    // goes first, so that a dot in a folder's name is not taken for the ending.
    name.remove_prefix(name.rfind('/') + 1);
    std::string key;
    for (const unsigned char letter : name.substr(0, name.rfind('.'))) {
        if (letter != '_') {
            key += static_cast<char>(std::tolower(letter));
        }
    }
    return key;
}

// Counts nested loads over all sets. The caller must keep the returned guard in a variable for the
// whole load; its end, also through an exception, lowers the count again. The 64th nested load
// still passes and the 65th throws, which ends a circle of resources before the stack does.
auto EnterLoadChain(const std::string& file) {
    static int length = 0;
    if (length >= LongestLoadChain) {
        throw ContentError(file + ": it refers to itself, or through too many other files");
    }
    ++length;
    return ScopeExit([] { --length; });
}

using Importers = std::vector<std::pair<std::string_view, TemplateImporter::Import>>;

}  // namespace

struct ResourceSet::State {
    std::string label;
    std::unique_ptr<ResourceSource> source;
    std::set<std::string, std::less<>> files;
    // A multimap, so that two files with one tag key both stay listed and TemplateForTag can name
    // them in its error.
    std::multimap<std::string, std::string> templatesByTag;
    std::vector<std::shared_ptr<ResourceSet>> dependencies;
    // The type in the key is what makes the cast back from void valid, and lets one file be loaded
    // as two types.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loaded;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;

    /// Also when the name lacks the file's ending.
    bool Holds(const std::string& name) const {
        if (files.contains(name)) {
            return true;
        }
        // Sorted names put the candidate right at the lower bound. For "icon" the search is for
        // "icon.", which accepts "icon.png" but not "icon_big.png".
        const std::string withEnding = name + '.';
        const auto next = files.lower_bound(withEnding);
        return next != files.end() && next->starts_with(withEnding);
    }
};

ResourceSet::ResourceSet(std::string label, std::unique_ptr<ResourceSource> source) : state(std::make_unique<State>()) {
    state->label = std::move(label);
    for (const std::string& file : source->List()) {
        state->files.insert(file);
        if (file.ends_with(".xml")) {
            state->templatesByTag.emplace(TagKey(file), file.substr(0, file.rfind('.')));
        }
    }
    state->source = std::move(source);
}

ResourceSet::~ResourceSet() = default;

ResourceSet& ResourceSet::App() {
    auto& app = Immortal<std::optional<ResourceSet>>();
    if (!app) {
        const std::string root = ExecutableFolder() + "/../";
        app.emplace("content", std::make_unique<FolderSource>(std::vector{root + "content", root + "baked"}, 16));
    }
    return *app;
}

std::shared_ptr<ResourceSet> ResourceSet::FromFolders(std::vector<std::string> folders, int depth) {
    return std::make_shared<ResourceSet>(folders.at(0), std::make_unique<FolderSource>(folders, depth));
}

std::shared_ptr<ResourceSet> ResourceSet::FromFiles(std::string label, std::map<std::string, std::string> files) {
    return std::make_shared<ResourceSet>(std::move(label), std::make_unique<MemorySource>(std::move(files)));
}

void ResourceSet::DependOn(std::shared_ptr<ResourceSet> other) {
    // The other set's order begins with itself, so a set cannot depend on itself either. As each
    // order also includes the app's set, that one can take no dependencies at all.
    if (std::ranges::count(other->SearchOrder(), this) > 0) {
        throw ContentError(fmt::format("{} and {} depend on each other", state->label, other->state->label));
    }
    state->dependencies.push_back(std::move(other));
}

std::vector<ResourceSet*> ResourceSet::SearchOrder() {
    std::vector<ResourceSet*> order{this};
    // Goes by index because the vector grows during the walk. If A depends on B and C, and B on D,
    // the order is A, B, C, D and then the app's set.
    for (std::size_t index = 0; index < order.size(); ++index) {
        for (const auto& dependency : order[index]->state->dependencies) {
            if (std::ranges::count(order, dependency.get()) == 0) {
                order.push_back(dependency.get());
            }
        }
    }
    if (this != &App()) {
        order.push_back(&App());
    }
    return order;
}

ResourceSet* ResourceSet::Holder(std::string_view file) {
    for (ResourceSet* set : SearchOrder()) {
        if (set->state->files.contains(file)) {
            return set;
        }
    }
    return nullptr;
}

bool ResourceSet::Has(std::string_view file) {
    return Holder(file) != nullptr;
}

std::string ResourceSet::Describe(std::string_view file) const {
    return fmt::format("{}/{}", state->label, file);
}

std::string ResourceSet::Read(std::string_view file) {
    const ResourceSet* holder = Holder(file);
    if (!holder) {
        throw ContentError(Describe(file) + ": there is no such file");
    }
    return holder->state->source->Read(std::string(file));
}

std::vector<std::string> ResourceSet::List(std::string_view folder) const {
    // The added slash keeps "ui" from also listing "uikit/a.xml". An empty folder leaves the
    // prefix empty, which matches every file.
    const std::string prefix = std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
    std::vector<std::string> names;
    for (auto file = state->files.lower_bound(prefix); file != state->files.end() && file->starts_with(prefix);
         ++file) {
        names.push_back(*file);
    }
    return names;
}

std::optional<std::string> ResourceSet::TemplateForTag(std::string_view tag) {
    for (const ResourceSet* set : SearchOrder()) {
        const auto [first, last] = set->state->templatesByTag.equal_range(TagKey(tag));
        if (first == last) {
            continue;
        }
        // Only two matches within one set clash. A match in an earlier set simply hides those in
        // later ones, so a bundle can replace a template of the app.
        if (std::next(first) != last) {
            throw ContentError(fmt::format("{}.xml: <{}> could also mean {}.xml; rename one",
                                           set->Describe(first->second), tag, std::next(first)->second));
        }
        return first->second;
    }
    return std::nullopt;
}

std::shared_ptr<void> ResourceSet::LoadCached(const std::type_info& type, std::string_view name, Loader load) {
    const std::pair key{std::type_index(type), std::string(name)};
    ResourceSet* holder = this;
    // A set that searches itself alone is the holder whether it has the file or not, as the app's own set is.
    if (!state->dependencies.empty() || this != &App()) {
        const std::vector<ResourceSet*> sets = SearchOrder();
        const auto found =
            std::ranges::find_if(sets, [&](const ResourceSet* set) { return set->state->Holds(key.second); });
        holder = found == sets.end() ? this : *found;
    }
    ResourceSet& set = *holder;
    if (const auto found = set.state->loaded.find(key); found != set.state->loaded.end()) {
        return found->second;
    }
    const auto chain = EnterLoadChain(set.Describe(name));
    try {
        const std::shared_ptr<void> resource = load(set, key.second);
        // Stored only once the loader returns, so a failed load is tried again at the next
        // request, and a resource that asks for itself runs into the chain limit.
        return set.state->loaded[key] = resource;
    } catch (const ContentError&) {
        // This already names the file at fault, perhaps one deeper in the chain, so it passes
        // unchanged.
        throw;
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("{}: {}", set.Describe(name), error.what()));
    }
}

std::shared_ptr<ConfigAsset> ResourceSet::LoadConfig(std::string_view name) {
    const auto load = [](ResourceSet& set, const std::string& file) -> std::shared_ptr<void> {
        const TemplateElement& root = set.Load<TemplateDocument>(file)->root;
        const ClassInfo* description = ClassInfo::Find(root.tag);
        const auto asset = std::dynamic_pointer_cast<ConfigAsset>(
            std::shared_ptr<Object>(description ? description->create() : nullptr));
        // The asset is null both for an unknown tag and for a class of another kind. Past this
        // check the description is not null.
        if (!asset) {
            root.Fail(fmt::format("<{}> is not a configuration class", root.tag));
        }
        asset->resourceName = file.substr(0, file.rfind('.'));
        const TemplateScope scope{.resources = &set};
        scope.ElementValue(root).ReadRecord(static_cast<Object*>(asset.get()), *description);
        return asset;
    };
    // Cached under ConfigAsset, not under the asset's own class. Load narrows the type afterwards,
    // so asking for the wrong class fails without a second copy.
    return std::static_pointer_cast<ConfigAsset>(LoadCached(typeid(ConfigAsset), std::string(name) + ".xml", load));
}

Ref<SceneObject> ResourceSet::LoadTemplate(std::string_view name) {
    const TemplateImporter::Import importer = TemplateImporter::For(name);
    const std::string file = std::string(name) + (importer ? "" : ".xml");
    if (ResourceSet* holder = Holder(file); holder && holder != this) {
        return holder->LoadTemplate(name);
    }
    // A reference into a std::map stays valid while nested loads add further templates, so root
    // can be filled in after them.
    Ref<SceneObject>& root = state->templates[file];
    if (root) {
        return root;
    }

    // It is listed before its fields are set, so templates may refer to each other.
    const auto chain = EnterLoadChain(Describe(file));
    const std::string baseName = file.substr(file.rfind('/') + 1);
    root = SceneObject::CreateIn(LoadedScene::Templates(), baseName.substr(0, baseName.rfind('.')));
    try {
        if (importer) {
            importer(*root, *this, file);
        } else {
            // The tree is built whole before any field is set, since a field may refer to an
            // object further down.
            TemplateBuilder builder(*this);
            builder.BuildTree(file, *root);
            builder.SetFields();
        }
    } catch (const std::exception& error) {
        DestroyNow(root);
        const bool namesFile = dynamic_cast<const ContentError*>(&error) != nullptr;
        throw ContentError(namesFile ? error.what() : fmt::format("{}: {}", Describe(file), error.what()));
    }
    return root;
}

std::vector<Ref<SceneObject>> ResourceSet::Templates() const {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& entry : state->templates) {
        roots.push_back(entry.second);
    }
    return roots;
}

void ResourceSet::DestroyTemplates() {
    // The map is emptied before anything is destroyed, so a template loaded meanwhile goes into
    // the new map and does not disturb this loop.
    for (const auto& entry : std::exchange(state->templates, {})) {
        DestroyNow(entry.second);
    }
}

TemplateImporter::TemplateImporter(const char* ending, Import import) {
    // Only a view of the ending is kept, so its text must outlive the list, as a string literal
    // does.
    Immortal<Importers>().emplace_back(ending, import);
}

// The first registered ending that fits wins, and case matters. Null tells LoadTemplate to treat
// the name as an XML template's.
TemplateImporter::Import TemplateImporter::For(std::string_view file) {
    for (const auto& [ending, importer] : Immortal<Importers>()) {
        if (file.ends_with(ending)) {
            return importer;
        }
    }
    return nullptr;
}

bool IsSameTemplateName(std::string_view tag, std::string_view file) {
    return TagKey(tag) == TagKey(file);
}

}  // namespace tavrik
