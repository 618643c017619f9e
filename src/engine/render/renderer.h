#pragma once

#include "engine/math/geometry.h"
#include "engine/render/shader_values.h"
#include "engine/scene/component.h"

namespace tavrik {

class DrawList;
class Material;
struct DrawItem;

/// A component that cameras draw while it is enabled. A subclass gives its bounds and adds its items to the list.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& fields);
    /// The enabled ones, in no order.
    static const std::vector<Renderer*>& All();

    /// One for each sub-mesh. They are shared with other renderers: to change this one alone, use OwnMaterial.
    std::vector<std::shared_ptr<Material>> materials;
    /// Values for this renderer alone, which win over those of its materials.
    ShaderValues overrides;
    bool castsShadows = true;
    bool receivesShadows = true;
    int sortingOrder = 0;

    /// Null beyond the end.
    std::shared_ptr<Material> GetMaterial(int index = 0) const;
    void SetMaterial(std::shared_ptr<Material> material, int index = 0);
    /// This renderer's own copy, made on first use, with " (Instance)" after its name.
    const std::shared_ptr<Material>& OwnMaterial(int index = 0);
    const std::vector<std::shared_ptr<Material>>& OwnMaterials();

    /// A box around what it draws, also while it is disabled.
    virtual Bounds WorldBounds() const = 0;
    /// Whether it is enabled and in an enabled camera's view, whether or not frames are drawn.
    bool IsVisible() const;
    /// Called when a camera or the sun sees its bounds. It must leave the scene as it is.
    virtual void Collect(DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// The material that stands in for a missing one.
    virtual const std::shared_ptr<Material>& DefaultMaterial() const;
    /// An item with this renderer's settings and that material, still without geometry or transform.
    DrawItem MakeItem(const Bounds& bounds, int materialIndex = 0) const;

private:
    std::vector<std::weak_ptr<Material>> ownedMaterials;
    int listIndex = -1;
};

}  // namespace tavrik
