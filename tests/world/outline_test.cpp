/*
 * Checks the table that maps shaders to outline materials, and then the drawn outline of a partly
 * transparent quad. The table is built from a list of records and looked up by shader. The drawing
 * tests render a small scene and read single pixels, so their places depend on the camera's size
 * and the quad's scale. Whether outlines are drawn is a static switch, turned on in SetUp and off
 * again in TearDown.
 */
#include <gtest/gtest.h>

#include "engine/io/picture.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"
#include "world/effects/outline/post_outline.h"

namespace tavrik {
namespace {

TEST(OutlineEffectOverrides, ALaterRecordForAShaderWinsAndTheMapFollowsTheList) {
    OutlineEffectOverrides overrides;
    const auto cutout = ResourceSet::App().Load<Material>("materials/outline/cutout");
    // Both records name the same shader. The second has to win in all its fields, and the count in
    // ToString is 1 because it counts shaders and not records.
    overrides.overrides = {{.overrideMaterial = nullptr, .shaderName = "lit", .alphaProperty = "_Old"},
                           {.overrideMaterial = cutout,
                            .cullMode = FaceCulling::None,
                            .shaderName = "lit",
                            .alphaProperty = "_AlphaThreshold"}};
    overrides.RebuildDictionary();
    const Shader& lit = *Shader::Find("lit");
    EXPECT_TRUE(overrides.HasOverrideForShader(lit));
    EXPECT_FALSE(overrides.HasOverrideForShader(*Shader::Find("unlit")));
    EXPECT_EQ(overrides.GetOverride(lit), cutout);
    EXPECT_EQ(overrides.GetOverrideCulling(lit), FaceCulling::None);
    EXPECT_EQ(overrides.GetOverrideProperty(lit), "_AlphaThreshold");
    EXPECT_EQ(overrides.ToString(), "lit to outline_cutout\nOverride count:1");

    overrides.overrides.push_back({.overrideMaterial = cutout, .shaderName = "unlit"});
    // RebuildDictionary is not called after the push; the lookup itself has to notice that the
    // list has grown.
    EXPECT_TRUE(overrides.HasOverrideForShader(*Shader::Find("unlit"))) << "rebuilt when the counts differ";
}

/// A quad whose right half is cut out, outlined, against black, seen from -z.
class CutOutOutline : public testing::Test {
protected:
    void SetUp() override {
        root = InstantiateXml(R"(<Object>
            <Camera name="Camera" position="0 0 -10" orthographic="true" orthographicSize="4" clear="color"
                    background="#000000">
              <PostOutlineCamera colourMaterial="materials/outline/silhouette" postMaterial="materials/outline/compose"
                                 postBlurMaterial="materials/outline/blur" materialOverrides="config/outline_overrides"/>
            </Camera>
            <MeshRenderer name="Leaf" mesh="quad" scale="4"><PostOutlineObject color="#FF0000"/></MeshRenderer>
          </Object>)");
        auto picture = Texture::Create(2, 1);
        // Nearest filtering keeps the cut sharp at the quad's middle. Blending the two pixels
        // would give alphas between 1 and 0.3 and move the edge.
        picture->filter = TextureFilter::Nearest;
        picture->SetPixel(0, 0, Color::White);
        picture->SetPixel(1, 0, Color::White.WithAlpha(0.3f));
        const std::shared_ptr<Material>& material = root->GetComponentInChildren<MeshRenderer>()->OwnMaterial();
        material->SetMainTexture(picture);
        // The threshold lies between the two alphas, so the pixel of 1 stays and that of 0.3 is
        // cut away.
        material->Set("_AlphaThreshold", 0.5f);
        PostOutlineCamera::SetOutlinesInUse(true);
        StepFrames();
    }
    // The switch outlives the scene, so leaving it on would carry over into other tests.
    void TearDown() override { PostOutlineCamera::SetOutlinesInUse(false); }

    /// The red of the picture at that place, in units, on the quad's middle line.
    static int RedAt(float x) {
        constexpr int Size = 128;
        const Picture picture = Graphics::DrawToPicture(Size, Size);
        // An orthographic size of 4 shows x from -4 to 4 over 128 pixels, 16 to a unit: x = 0.25
        // becomes column 68, four past the cut at 64.
        return picture.At(static_cast<int>((x + 4) / 8 * Size), Size / 2).r;
    }

    Ref<SceneObject> root;
};

TEST_F(CutOutOutline, TheOutlineFollowsTheCutAndNotTheQuad) {
    // Seen from the camera, the picture's opaque half is the quad's left one, from -2 to 0.
    EXPECT_GT(RedAt(-1), 120) << "the solid half";
    EXPECT_GT(RedAt(0.25f), 60) << "the outline, just past the cut";
    EXPECT_LT(RedAt(1.5f), 30) << "far into the cut-out half";
    // The solid half ends at x = -2, column 32, and this looks at column 28. The outline must show
    // here as it does along the cut.
    EXPECT_GT(RedAt(-2.25f), 60) << "past the quad's own edge";
    PostOutlineCamera::SetOutlinesInUse(false);
    // The same place as before, so the red seen there came from the outline. No frame is stepped:
    // the switch counts from the next drawing.
    EXPECT_LT(RedAt(0.25f), 30) << "not in use";
}

}  // namespace
}  // namespace tavrik
