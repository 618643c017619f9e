/*
 * Bakes one asset into its zipped bundle, its icon and, for a shipped asset, a second copy of the
 * bundle. BundleBaker gathers the entries in one map: cooked companions come first, so that a
 * supplied icon or glb takes the place of a generated one, then icon, model, skins and the XML
 * template. The zip is made from that map before the outer files join it, and the map returned
 * holds both. ModelOf and DrawIcon supply the geometry and the picture.
 */
#include "tools/bake/library/bundle.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/record.h"
#include "engine/io/text.h"
#include "engine/io/zip.h"
#include "tools/bake/model/gltf.h"
#include "tools/bake/model/model_recipe.h"

namespace tavrik::bake {
namespace {

constexpr int IconSize = 256;

/// A bundle's bundle.json.
struct BundleHeader {
    // For an .asset the library path without an extension, for a texture the full name of the
    // cooked file.
    std::string main;
    std::vector<std::string> dependencies;
    TAVRIK_RECORD(main, dependencies)
};

std::string AttributeText(Vector3 vector) {
    // Rounds to thousandths. A value such as -0.0004 can round to minus zero, and adding 0 turns
    // that into a plain 0.
    const auto rounded = [](float value) { return Round(value * 1000) / 1000 + 0; };
    return Format("{0} {1} {2}", rounded(vector.x), rounded(vector.y), rounded(vector.z));
}

// Never overwrites, so whoever calls first wins: the asset's own XML, then the options of its base
// line, then the values worked out here. An attribute that is present but empty counts as given.
void SetUnlessGiven(pugi::xml_node element, const std::string& name, const std::string& value) {
    if (!element.attribute(name.c_str())) {
        element.append_attribute(name.c_str()) = value.c_str();
    }
}

/// The first solid sizes the base's own box, and each further one is a child.
void AddColliders(pugi::xml_node root, const Model& model) {
    const Bounds bounds = model.Measure();
    std::vector<Placement> solids = model.solids;
    // Without solids, one box around the whole model stands in.
    if (solids.empty()) {
        solids.push_back({.position = bounds.center, .scale = bounds.Size()});
    }
    // The base's box is given by centre and size alone, so a turned solid is replaced by the
    // upright box around it: 2 by 1 by 1 turned 90 degrees about the vertical becomes 1 by 1 by 2.
    const Bounds first = Bounds::FromSize({}, Vector3::One).Transformed(solids.front().ToMatrix());
    SetUnlessGiven(root, "BoxCollider.center", AttributeText(first.center));
    SetUnlessGiven(root, "BoxCollider.size", AttributeText(first.Size()));
    for (size_t i = 1; i < solids.size(); ++i) {
        pugi::xml_node child = root.append_child("BoxCollider");
        SetUnlessGiven(child, "name", Format("Solid{0}", i));
        SetUnlessGiven(child, "layer", "X_Asset");
        SetUnlessGiven(child, "position", AttributeText(solids[i].position));
        // Further solids keep their rotation. A solid is a unit box under its placement, so its
        // scale is the size.
        SetUnlessGiven(child, "rotation", AttributeText(solids[i].rotation.EulerAngles()));
        SetUnlessGiven(child, "size", AttributeText(solids[i].scale));
    }
}

// Adds an Object for each child and lists them all on the root as "#Child1, #Child2". Their
// templates lie in the children's own bundles, which ReadAsset has put among the dependencies.
void AddChildAssets(pugi::xml_node root, const Model& model) {
    std::vector<std::string> references;
    for (const ChildAsset& asset : model.children) {
        const std::string name = Format("Child{0}", references.size() + 1);
        pugi::xml_node child = root.append_child("Object");
        SetUnlessGiven(child, "name", name);
        SetUnlessGiven(child, "template", "library/" + asset.slug);
        SetUnlessGiven(child, "position", AttributeText(asset.placement.position));
        SetUnlessGiven(child, "rotation", AttributeText(asset.placement.rotation.EulerAngles()));
        SetUnlessGiven(child, "scale", AttributeText(asset.placement.scale));
        child.append_child("X_Composites");
        references.push_back("#" + name);
    }
    if (!references.empty()) {
        SetUnlessGiven(root.append_child("X_Composites"), "composites", Join(references, ", "));
    }
}

// Good for one asset and one call of Bake, which moves the files out at the end. It borrows the
// asset and the sources.
class BundleBaker {
public:
    BundleBaker(const Asset& asset, const Sources& sources)
        : asset(asset), sources(sources), stem("library/" + asset.slug) {}

    Files Bake() {
        for (const std::string& path : asset.companions) {
            // Cooking may change the name, so the entry is filed under the name that comes back,
            // in the folder of the stem.
            auto [name, bytes] = sources.Cook(path);
            files[JoinPath(FolderOf(stem), FileNameOf(name))] = std::move(bytes);
        }
        // A texture's one companion is the sole entry at this point, so the first file is the
        // texture itself.
        const std::string main = asset.IsTexture() ? files.begin()->first : stem;
        if (!asset.IsTexture()) {
            Model model = ModelOf(asset, sources);
            if (!model.faces.empty() && !files.contains(stem + ".icon.png")) {
                // Has to come before the model is emptied below, as the icon still shows it.
                files[stem + ".icon.png"] = DrawIcon(asset, model, IconSize, &sources).ToPng();
            }
            if (asset.isModelOnlyAnIcon) {
                // An empty model leaves glb, skins, colliders, animator and children out of the
                // bundle.
                model = {};
            }
            AddModel(model);
            // Follows the icon and the companions because Template looks both up in files. The
            // completed text then replaces the asset's own XML.
            files[stem + ".xml"] = Template(model);
        }
        // Zipped before the outer icon and the bundle are added, or they would end up inside it.
        const std::string bundle = Zip({main, asset.dependencies});
        if (const auto icon = files.find(stem + ".icon.png"); icon != files.end()) {
            files["icons/" + asset.slug + ".png"] = icon->second;
        } else if (!asset.categories.empty() || asset.item) {
            throw RecipeError(asset.place + ": a listed asset needs a model or an icon");
        }
        files[BundlePath(asset.slug)] = bundle;
        if (asset.isShipped) {
            files[JoinPath(ShippedBundles, asset.slug)] = bundle;
        }
        // A member is not moved out on its own; without the move the whole map would be copied.
        return std::move(files);
    }

private:
    void AddModel(const Model& model) {
        if (!model.faces.empty() && !files.contains(stem + ".glb")) {
            files[stem + ".glb"] = WriteGlb(model);
        }
        // The first skin gets no file: AddSkins gives its colour as the main one and lists the
        // others under these same names.
        for (size_t i = 1; i < model.skins.size(); ++i) {
            files[SkinFile(i)] = SkinPng(model.skins[i]);
        }
    }

    std::string SkinFile(size_t index) const { return Format("{0}.skin{1}.png", stem, index); }

    /// The asset's own XML, or else a bare instance of its base, completed with what the baker knows.
    std::string Template(const Model& model) const {
        pugi::xml_document document;
        pugi::xml_node root = StartTemplate(document);
        // Comes before the defaults below, so a name or slug given on the base line wins over
        // them.
        for (const auto& [name, value] : asset.baseAttributes) {
            SetUnlessGiven(root, name, value);
        }
        SetUnlessGiven(root, "name", asset.ObjectName());
        SetUnlessGiven(root, "assetName", asset.ObjectName());
        SetUnlessGiven(root, "Name", asset.title);
        SetUnlessGiven(root, "slug", asset.slug);
        if (files.contains(stem + ".icon.png")) {
            SetUnlessGiven(root, "icon", stem + ".icon.png");
        }
        if (model.skins.size() > 1) {
            AddSkins(root, model);
        }
        // Every asset carries the agent that runs its behaviour graphs.
        if (!root.child("X_AIDesignerAgent")) {
            root.append_child("X_AIDesignerAgent");
        }
        if (!model.faces.empty()) {
            // Put in front of the children that the asset's own XML already has.
            pugi::xml_node child = root.prepend_child("Object");
            SetUnlessGiven(child, "name", "originalTemplate");
            SetUnlessGiven(child, "template", stem + ".glb");
        }
        if (!model.faces.empty() && model.collides) {
            AddColliders(root, model);
        }
        if (!model.clips.empty()) {
            const pugi::xml_node own = root.child("Animator");
            // An Animator element in the asset's own XML is completed, not doubled, and keeps a
            // controller it names.
            SetUnlessGiven(own ? own : root.append_child("Animator"), "controller",
                           "assets/animators/" + model.animator);
        }
        AddChildAssets(root, model);
        std::ostringstream text;
        document.save(text, "  ", pugi::format_default | pugi::format_no_declaration);
        return text.str();
    }

    pugi::xml_node StartTemplate(pugi::xml_document& document) const {
        const auto own = files.find(stem + ".xml");
        // Reads the companion XML while files still holds it in its original form.
        const std::string text = own != files.end() ? own->second : "<Object/>";
        if (const auto result = document.load_string(text.c_str()); !result) {
            // Counts the line breaks before the parser's offset to name a line. The min keeps the
            // offset inside the text.
            const auto line =
                1 + std::count(text.begin(), text.begin() + std::min(result.offset, std::ssize(text)), '\n');
            throw RecipeError(
                Format("{0}/{1}.xml:{2}: {3}", FolderOf(asset.place), asset.slug, line, result.description()));
        }
        const std::string base = "assets/bases/" + asset.base;
        // The base line is required even if the asset's own XML names a template, though that
        // template is then kept.
        if (!sources.files.contains(base + ".xml")) {
            throw RecipeError(asset.place + ": an asset needs a base line that names a template of assets/bases");
        }
        SetUnlessGiven(document.document_element(), "template", base);
        return document.document_element();
    }

    void AddSkins(pugi::xml_node root, const Model& model) const {
        SetUnlessGiven(root, "mainColor", "#" + model.skins.front().front().ToHex());
        pugi::xml_node list = root.append_child("X_Skins").append_child("skins");
        for (size_t i = 1; i < model.skins.size(); ++i) {
            const pugi::xml_node skin = list.append_child("Item");
            SetUnlessGiven(skin, "texture", SkinFile(i));
            SetUnlessGiven(skin, "color", "#" + model.skins[i].front().ToHex());
        }
    }

    std::string Zip(const BundleHeader& header) const {
        std::vector<ZipEntry> entries{{"bundle.json", ToJsonText(header)}};
        for (const auto& [name, bytes] : files) {
            // PNG data is already compressed, so it is stored at level 0, and the rest is packed
            // at level 3.
            entries.push_back({name, bytes, name.ends_with(".png") ? 0 : 3});
        }
        return WriteZip(entries);
    }

    const Asset& asset;
    const Sources& sources;
    const std::string stem;
    Files files;
};

}  // namespace

Files BakeAsset(const Asset& asset, const Sources& sources) {
    return BundleBaker(asset, sources).Bake();
}

Model ModelOf(const Asset& asset, const Sources& sources) {
    const std::string glb = JoinPath(FolderOf(asset.path), asset.slug + ".glb");
    const auto own = sources.files.find(glb);
    // The recipe is built even if there is a glb beside it, since that file replaces the faces
    // alone. Solids and collides still come from the recipe, while its skins, clips and children
    // are dropped.
    Model model = BuildModel(sources.recipes.at(asset.path), sources.cookbook);
    if (own == sources.files.end()) {
        return model;
    }
    return {.faces = ReadGlbFaces(glb, own->second).faces, .solids = model.solids, .collides = model.collides};
}

std::string AssetPathOf(const Sources& sources, const std::string& slug) {
    // The slash makes the whole file name match, so x_hat does not find max_hat.asset. The result
    // is empty if there is no such asset.
    const std::string name = "/" + slug + ".asset";
    for (const auto& [path, recipe] : sources.recipes) {
        if (path.ends_with(name)) {
            return path;
        }
    }
    return {};
}

Canvas DrawIcon(const Asset& asset, const Model& model, int size, const Sources* sources) {
    // Without a named clip, idle is used if the model has it, and otherwise the default pose. A
    // named clip must exist, except that "none" asks for the default pose.
    const Clip* clip = model.FindClip(asset.iconClip.empty() ? "idle" : asset.iconClip);
    if (!clip && !asset.iconClip.empty() && asset.iconClip != "none") {
        throw RecipeError(asset.place + ": the icon's clip '" + asset.iconClip + "' is unknown");
    }
    const Pose pose = clip ? clip->Sample(0) : Pose{};
    std::vector<Face> faces = model.Posed(pose);
    for (const ChildAsset& child : model.children) {
        // The faces of children are added as they are, since the pose applies to the model's own.
        faces.insert(faces.end(), child.faces.begin(), child.faces.end());
    }
    // Without sources the worn assets cannot be looked up, so they are left out.
    for (const std::string& slug : sources ? asset.iconWearing : std::vector<std::string>{}) {
        const std::string path = AssetPathOf(*sources, slug);
        if (path.empty()) {
            throw RecipeError(asset.place + ": the icon wears '" + slug + "', which is no asset");
        }
        // A worn piece is bent by bones of the same names, so the wearer's pose fits it.
        const std::vector<Face> worn = BuildModel(sources->recipes.at(path), sources->cookbook).Posed(pose);
        faces.insert(faces.end(), worn.begin(), worn.end());
    }
    return DrawPortrait(faces, size, asset.viewpoint);
}

std::string BundlePath(const std::string& name) {
    return "bundles/" + name;
}

}  // namespace tavrik::bake
