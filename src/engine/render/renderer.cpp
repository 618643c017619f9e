/*
 * Keeps the list of enabled renderers, and gives each its materials and the common part of its
 * draw items. `OnEnable` and `OnDisable` maintain one list for the whole program, in which
 * `listIndex` is a renderer's own place. Materials are shared until `OwnMaterial` puts a copy in
 * the slot, and an empty slot falls back to `DefaultMaterial` both when drawn and when copied.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/io/text.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/shader_values_codec.h"
#include "engine/templates/fields.h"

namespace tavrik {

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Add("materials", &Renderer::materials);
    fields.Add("overrides", &Renderer::overrides);
    fields.Add("castsShadows", &Renderer::castsShadows);
    fields.Add("receivesShadows", &Renderer::receivesShadows);
    fields.Add("sortingOrder", &Renderer::sortingOrder);
    fields.Shorthand<std::shared_ptr<Material>>(
        "material", [](Renderer& self, std::shared_ptr<Material> material) { self.SetMaterial(std::move(material)); });
    // Goes into the overrides, so a tint leaves the shared material as it is for other renderers.
    fields.Shorthand<Color>("tint", [](Renderer& self, Color color) { self.overrides.Set("_Color", color); });
}

void FieldCodec<ShaderValues>::Read(ShaderValues& values, const FieldReader& reader) {
    for (const std::string& setting : Split(reader.Text(), ";", EmptyPieces::Skip)) {
        const std::vector<std::string> sides = Split(setting, "=");
        // A value cannot hold an equals sign itself, as the setting would then fall into more than
        // two pieces.
        if (sides.size() != 2) {
            reader.Fail("shader values are written as \"_Name = value; _Other = value\"");
        }
        try {
            values.SetFromText(Trim(sides[0]), Trim(sides[1]), reader.Resources());
        } catch (const std::exception& error) {
            reader.Fail(error.what());
        }
    }
}

const std::vector<Renderer*>& Renderer::All() {
    return Immortal<std::vector<Renderer*>>();
}

void Renderer::OnEnable() {
    if (listIndex < 0) {
        listIndex = static_cast<int>(All().size());
        Immortal<std::vector<Renderer*>>().push_back(this);
    }
}

void Renderer::OnDisable() {
    auto& all = Immortal<std::vector<Renderer*>>();
    if (listIndex >= 0) {
        // The last entry fills the gap, so nothing else moves: when B leaves A, B, C, then C takes
        // index 1. Resetting `listIndex` must come last, because this renderer may itself be the
        // last entry, whose index was just written.
        all[listIndex] = all.back();
        all.back()->listIndex = listIndex;
        all.pop_back();
        listIndex = -1;
    }
}

std::shared_ptr<Material> Renderer::GetMaterial(int index) const {
    return index >= 0 && index < std::ssize(materials) ? materials[index] : nullptr;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material, int index) {
    // The list only grows, and slots skipped on the way are null: index 2 on an empty list makes
    // three. A negative index changes no size and makes `at` throw.
    materials.resize(std::max<std::ptrdiff_t>(std::ssize(materials), index + 1));
    materials.at(index) = std::move(material);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial(int index) {
    const std::shared_ptr<Material> current = GetMaterial(index);
    // Must come before the search: an expired entry locks to null, and would make an empty slot
    // pass for one that holds a copy of its own.
    std::erase_if(ownedMaterials, [](const auto& owned) { return owned.expired(); });
    if (std::ranges::none_of(ownedMaterials, [&](const auto& owned) { return owned.lock() == current; })) {
        const std::shared_ptr<Material> copy = (current ? current : DefaultMaterial())->Copy();
        // A copy taken over from another renderer is copied again here, but keeps a single suffix.
        copy->name += copy->name.ends_with(" (Instance)") ? "" : " (Instance)";
        SetMaterial(copy, index);
        ownedMaterials.push_back(copy);
    }
    // The reference points into `materials`, so it does not outlast a call that makes the list
    // grow.
    return materials[index];
}

const std::vector<std::shared_ptr<Material>>& Renderer::OwnMaterials() {
    for (int index = 0; index < std::ssize(materials); ++index) {
        OwnMaterial(index);
    }
    return materials;
}

bool Renderer::IsVisible() const {
    return IsActiveAndEnabled() && std::ranges::any_of(Camera::All(), [&](const Camera* camera) {
               return camera->layers.Has(sceneObject->Layer()) && camera->GetFrustum().Intersects(WorldBounds());
           });
}

const std::shared_ptr<Material>& Renderer::DefaultMaterial() const {
    // One material for every renderer that uses this default; `OwnMaterial` copies it before
    // handing it out for changes.
    static const auto plain = ResourceSet::App().Load<Material>("materials/lit");
    return plain;
}

DrawItem Renderer::MakeItem(const Bounds& bounds, int materialIndex) const {
    const bool hasMaterial = materialIndex < std::ssize(materials) && materials[materialIndex];
    // The item holds plain pointers to the material and to this renderer's overrides, so both must
    // outlive its use.
    return {.material = (hasMaterial ? materials[materialIndex] : DefaultMaterial()).get(),
            .overrides = overrides.IsEmpty() ? nullptr : &overrides,
            .bounds = bounds,
            .layer = sceneObject->Layer(),
            .sortingOrder = sortingOrder,
            .receivesShadows = receivesShadows};
}

}  // namespace tavrik
