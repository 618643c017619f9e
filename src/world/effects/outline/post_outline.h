#pragma once

#include <map>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/templates/resources.h"

namespace tavrik {

class Camera;
class DrawContext;
class Material;
class Renderer;
class Texture;

/// Silhouette materials in place of the plain one for shaders that need their own, such as cut-out foliage. The app's
/// own is config/outline_overrides.
class OutlineEffectOverrides : public ConfigAsset {
public:
    struct MaterialOverride {
        static void Describe(Fields<MaterialOverride>& fields);

        std::shared_ptr<Material> overrideMaterial;
        FaceCulling cullMode = FaceCulling::Back;
        std::string shaderName;
        std::string alphaProperty;  ///< The name of the material's alpha cutoff; empty for the usual cutoff.
    };
    struct MaterialData {
        std::shared_ptr<Material> material;
        FaceCulling mode = FaceCulling::Back;
        std::string alphaProperty;
    };

    static void Describe(Fields<OutlineEffectOverrides>& fields);

    std::vector<MaterialOverride> overrides;

    /// From the list; a later record for the same shader wins.
    void RebuildDictionary();
    /// Rebuilt first when it has not as many entries as the list has records.
    const std::map<std::string, MaterialData>& GetDictionary();
    bool HasOverrideForShader(const Shader& shader);
    std::shared_ptr<Material> GetOverride(const Shader& shader);
    FaceCulling GetOverrideCulling(const Shader& shader);
    std::string GetOverrideProperty(const Shader& shader);
    /// Each entry's shader and its material's shader, then the count.
    std::string ToString();

private:
    const MaterialData* Find(const Shader& shader);

    std::map<std::string, MaterialData> overridesDictionary;
};

class PostOutlineObject;

/// Draws a soft outline, in each one's colour, around the objects that have an enabled `PostOutlineObject`, over the
/// picture of the camera on its object: their silhouettes go into a buffer of their own, which is blurred back and
/// forth between two more and then laid over the picture, outside the silhouettes. It draws only while outlines are in
/// use (the desktop editor), and never into a picture taken of the camera.
class PostOutlineCamera : public Component {
public:
    static void Describe(Fields<PostOutlineCamera>& fields);

    static void RegisterForOutline(PostOutlineObject* object);
    static void DeregisterForOutline(PostOutlineObject* object);
    /// Those registered, in order.
    static const std::vector<Ref<PostOutlineObject>>& OutlinedObjects() { return outlinedObjects; }
    static void SetOutlinesInUse(bool isInUse) { outlinesInUse = isInUse; }
    static bool OutlinesInUse() { return outlinesInUse; }

    static constexpr float defaultAlphaCutoff = 0.5f;

    Ref<Camera> renderCamera;                              ///< Its own object's camera when not given.
    std::string outlineRenderPoint = "AfterImageEffects";  ///< Kept; the outline always goes over the finished picture.
    std::shared_ptr<Material> colourMaterial;              ///< Draws in "_OutlineColour".
    std::shared_ptr<Material> postMaterial;                ///< Pass 1 lays the blurred silhouettes over the picture.
    std::shared_ptr<Material> postBlurMaterial;            ///< Passes 0 and 1 blur across and then up.
    int blurPasses = 1;
    float blurScaleAmount = 3;
    std::shared_ptr<OutlineEffectOverrides> materialOverrides;

    /// Rebuilds the overrides and logs them.
    void UpdateOverrides();

private:
    void OnEnable() override;
    void OnDisable() override;
    /// The silhouettes and their blur, before the camera draws.
    void Prepare(DrawContext& context);
    /// Over the camera's picture.
    void Draw(DrawContext& context);
    /// Into the silhouette buffer, with the camera's view.
    void DrawSilhouettes(const Camera& camera, DrawContext& silhouettes);
    void DrawSilhouette(const Renderer& renderer, const Camera& camera, DrawContext& silhouettes);
    /// The part of the picture that the outlines can reach; all of it when an object is about the camera.
    Rect ReachOfOutlines(const DrawContext& context) const;

    static inline std::vector<Ref<PostOutlineObject>> outlinedObjects;
    static inline bool outlinesInUse = false;

    Ref<Camera> attachedTo;
    /// What Prepare made for this frame's Draw.
    std::shared_ptr<Texture> silhouettes;
    std::shared_ptr<Texture> blurred;
    Rect reach;
    std::vector<Ref<Renderer>> renderers;  ///< Reused every frame.
};

/// Has `PostOutlineCamera` outline its object, with all of its active renderers, while it is enabled.
class PostOutlineObject : public Component {
public:
    static void Describe(Fields<PostOutlineObject>& fields);

    Color color = Color::White;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik
